#pragma once
// Boards written as text in the stage-source notation (content/stages/README.md):
// one line per row from `topRow` down, tokens separated by spaces, odd rows
// indented (only the count of tokens per row matters). Even rows start at
// column -5, odd rows too (they sit half a cell to the right). A "+" after a
// token puts a gem under the cell.
//
//   auto board = TestBoard::Parse(R"(
//     r   r   .   y   y   .   .   .   .   .   .
//       r   .   .   y   .   .   .   .   .   .
//   )");
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "src/core/level_data.hpp"

struct TestBoard {
    static int32_t TokenId(const std::string& token) {
        static const std::map<std::string, int32_t> ids = {
            {".", 0},   {"*", -1},  {"r", 1},   {"y", 2},   {"b", 3},   {"g", 4},   {"p", 5},   {"c", 6},
            {"v", 7},   {"T", 8},   {"B", 9},   {"S", 10},  {"L", 11},  {"C", 12},  {"C2", 13}, {"E", 14},
            {"?", 15},  {"BB", 16}, {"K", 17},  {"K2", 18}, {"Cr", 21}, {"Cy", 22}, {"Cb", 23}, {"Cg", 24},
            {"Cp", 25}, {"Cc", 26}, {"Cv", 27}, {"R", 30},  {"D", 31}};
        auto it = ids.find(token);
        if (it == ids.end()) throw std::invalid_argument("unknown board token '" + token + "'");
        return it->second;
    }

    static Level_Data Parse(const std::string& text, int topRow = 10) {
        Level_Data data;
        std::istringstream lines(text);
        std::string line;
        int row = topRow;
        bool started = false;
        while (std::getline(lines, line)) {
            if (line.find_first_not_of(" \t") == std::string::npos) {
                if (started) row--;  // an empty line inside the board is an empty row
                continue;
            }
            started = true;
            std::istringstream tokens(line);
            std::string token;
            int x = -5;
            while (tokens >> token) {
                bool gem = token.size() > 1 && token.back() == '+';
                if (gem) token.pop_back();
                int32_t id = TokenId(token);
                engine::Vec3Int cell{x, row, 0};
                if (id != 0) data.map_data.push_back({id, cell});
                if (gem) data.zuanshi_data.push_back({19, cell});
                ++x;
            }
            --row;
        }
        return data;
    }
};
