#pragma once
// The fly-away templates of the fall catalogue: the objects spawned when a
// cat, a cage's cat or the gem leaves the board, and the evil ball's flight.
// Registered under "prefab/fall_ball/fall_<id>"; each root carries a
// FallBase kind whose `id` is the tile it stands for, and draws on the
// sorting layer "Effect" at the size of a board ball.
//
//   12, 13      FallCat12   the plain cat / second cat
//   17, 18      FallCat12   the cat freed from cage 1 / cage 2
//   19          FallCat19   the gem
//   21 … 27     FallCat21   a coloured cat, layers tail < body < eye
//   14          Fall14      the evil ball (not in the catalogue's list: an
//                           erased evil ball takes the plain erase path)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FallTemplates {
public:
    static constexpr std::string_view kPathPrefix = "prefab/fall_ball/";

    struct Entry {
        int32_t id;
        std::string path;
    };
    // The fall catalogue's templates, ascending by id (14 excluded).
    static const std::vector<Entry>& All();
    static std::string PathFor(int32_t id);
    // The template of `id`, nullopt when the tile has none (the normal case
    // for plain balls, which fall as plain sprites).
    static std::optional<std::string> PathOf(int32_t id);
    // Registers every template, the evil ball's included. Idempotent.
    static void RegisterAll();
};
