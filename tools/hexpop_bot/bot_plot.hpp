#pragma once
// The difficulty curve as a picture: win rate (top) and mean shots used
// against the shots given (bottom) by stage, one line per skill, levels
// marked off every fifteen stages. Drawn on an SDL surface with SDL_ttf and
// written with IMG_SavePNG.
#include <filesystem>
#include <string>
#include <vector>

#include "bot_table.hpp"

class BotPlot {
public:
    // False with `error` set when the picture cannot be drawn or written.
    static bool Write(const std::vector<StageStats>& stages, const std::filesystem::path& png, std::string& error);
};
