/*
 * Reads stage source text into table rows and boards, and writes a stage back in the same layout.
 * LoadDir finds the level files, orders them by number and passes each text to ParseText, which
 * runs a line-driven Parser; Format goes the other way. Errors are collected as "file:line:
 * message" and parsing goes on, so a result can hold both errors and stages, and a caller must
 * look at the errors before relying on the stages. The line numbers kept in each stage let later
 * checks point back into the text through Where.
 */
#include "src/core/stage_source.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "src/core/global_data.hpp"
#include "src/core/stage_tokens.hpp"

namespace hexpop_levels {
namespace {

// Strips spaces and tabs alone; the carriage return is taken off in Run. A blank string gives an
// empty one.
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

// `separators` is a set of characters, and a run of them counts as one break, so no empty words
// arise: "1, 2::3" gives 1, 2 and 3.
std::vector<std::string> SplitWords(std::string_view s, std::string_view separators) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        size_t b = s.find_first_not_of(separators, i);
        if (b == std::string_view::npos) break;
        size_t e = s.find_first_of(separators, b);
        if (e == std::string_view::npos) e = s.size();
        words.emplace_back(s.substr(b, e - b));
        i = e;
    }
    return words;
}

// The whole string must be the number. Empty text, "12a", "+3", inner blanks and values beyond 32
// bits give no result, and leading zeros are accepted.
std::optional<int32_t> ParseInt(const std::string& s) {
    int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Rows below 0 occur, and there an odd row leaves -1, hence the test against 0.
bool IsOddRow(int row) { return (row % 2) != 0; }

// Field assigns these through a chain of comparisons whose last arm is Random. A name added here
// needs an arm of its own there, or its value lands in Random.
const std::vector<std::string> kIntFields = {"Type", "GType", "GNum", "Star1", "Star2", "Star3", "Bullet", "Random"};
// Random, Queue and Name may be left out; the row then keeps the defaults of Level.
const std::vector<std::string> kRequired = {"Type", "GType", "GNum", "Star1", "Star2", "Star3", "Bullet", "Colour"};

// A state machine over lines. `cur_` holds a stage exactly while the mode is Fields, Board or
// AfterBoard, which is why Field and BoardRow use it without a test. An object serves for one
// text, because Run moves the result out.
class Parser {
public:
    Parser(std::string fileName, int level) : file_(std::move(fileName)), level_(level) {}

    SourceSet Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            ++lineNo_;
            // LoadDir opens files in binary mode, so lines with Windows endings arrive with the
            // carriage return on them.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            Line(raw);
        }
        // The last stage has no header after it to close it.
        Finish();
        return std::move(out_);
    }

private:
    // Skip swallows the lines of a stage whose header was refused, so one bad header does not
    // produce an error for each line below it.
    enum class Mode { Outside, Skip, Fields, Board, AfterBoard };

    void Error(int line, const std::string& message) {
        out_.errors.push_back(fmt::format("{}:{}: {}", file_, line, message));
    }

    void Line(const std::string& raw) {
        std::string t = Trim(raw);
        // Tested before the blank line rule: a comment between board rows neither ends the board
        // nor uses up a row number.
        if (!t.empty() && t[0] == '#') return;
        if (t.empty()) {
            if (mode_ == Mode::Board) mode_ = Mode::AfterBoard;
            return;
        }
        if (t[0] == '[') {
            // The open stage must be stored first, because Header replaces `cur_`. A line starting
            // with "[" does this in any mode, so a new header also ends Skip.
            Finish();
            Header(t);
            return;
        }
        switch (mode_) {
            case Mode::Skip: break;  // inside a stage whose header was rejected
            case Mode::Outside:
                Error(lineNo_, fmt::format("expected a stage header like [{}-1], got \"{}\"", level_, t));
                break;
            case Mode::Fields: Field(t); break;
            case Mode::Board: BoardRow(t); break;
            case Mode::AfterBoard:
                Error(lineNo_, "text after the board; a board ends at a blank line and fields come before \"board:\"");
                break;
        }
    }

    // For "[3-12]" the dash is at 2 and the bracket at 5, giving "3" and "12". A negative level
    // leaves nothing before the first dash and is refused.
    void Header(const std::string& t) {
        mode_ = Mode::Outside;
        size_t close = t.find(']');
        size_t dash = t.find('-');
        std::optional<int32_t> l, s;
        if (close != std::string::npos && dash != std::string::npos && dash < close) {
            l = ParseInt(t.substr(1, dash - 1));
            s = ParseInt(t.substr(dash + 1, close - dash - 1));
        }
        if (!l || !s || Trim(t.substr(close + 1)).size() != 0) {
            Error(lineNo_, fmt::format("bad stage header \"{}\", expected [level-sublevel]", t));
            mode_ = Mode::Skip;
            return;
        }
        // A wrong level or sub-level is reported, but the stage is still read, so the errors
        // inside it show up in the same run.
        if (*l != level_) Error(lineNo_, fmt::format("stage {}-{} in the file of level {}", *l, *s, level_));
        if (*s < 1 || *s > StageSource::kSubLevels)
            Error(lineNo_, fmt::format("sub-level {} is outside 1..{}", *s, StageSource::kSubLevels));
        // Computed in 64 bits, since a large level number would overflow before the range test
        // could catch it. With 15 sub-levels, 3-12 becomes 2 x 15 + 12 = 42.
        const int64_t id = (int64_t{*l} - 1) * StageSource::kSubLevels + *s;
        if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
            Error(lineNo_, fmt::format("stage {}-{} has no level id (a table's ids are 32-bit)", *l, *s));
            mode_ = Mode::Skip;
            return;
        }
        cur_ = SourceStage{};
        cur_->file = file_;
        cur_->headerLine = lineNo_;
        cur_->row.Id = static_cast<int32_t>(id);
        mode_ = Mode::Fields;
        haveBoard_ = false;
    }

    void Field(const std::string& t) {
        // Splits at the first colon, so the value may contain more of them, as in "Queue: 1:2".
        size_t colon = t.find(':');
        if (colon == std::string::npos) {
            Error(lineNo_, fmt::format("expected \"Key: value\" or \"board:\", got \"{}\"", t));
            return;
        }
        std::string key = Trim(t.substr(0, colon));
        std::string value = Trim(t.substr(colon + 1));
        if (key == "board") {
            if (!value.empty()) Error(lineNo_, "the board's rows start on the line after \"board:\"");
            mode_ = Mode::Board;
            haveBoard_ = true;
            nextRow_ = StageSource::kTopRow;
            cur_->fieldLines["board"] = lineNo_;
            return;
        }
        // The repeat is an error, yet reading goes on and the later line and value replace the
        // earlier.
        if (cur_->fieldLines.count(key)) Error(lineNo_, fmt::format("field {} given twice", key));
        // Noted before the value is examined, so a field with a bad value is not reported by
        // Finish as missing too.
        cur_->fieldLines[key] = lineNo_;
        Level& r = cur_->row;
        if (key == "Name") {
            r.Name = value;
        } else if (std::find(kIntFields.begin(), kIntFields.end(), key) != kIntFields.end()) {
            auto v = ParseInt(value);
            if (!v) {
                Error(lineNo_, fmt::format("{} must be an integer, got \"{}\"", key, value));
                return;
            }
            int32_t* slot = key == "Type"     ? &r.Type
                            : key == "GType"  ? &r.GType
                            : key == "GNum"   ? &r.GNum
                            : key == "Star1"  ? &r.Star1
                            : key == "Star2"  ? &r.Star2
                            : key == "Star3"  ? &r.Star3
                            : key == "Bullet" ? &r.Bullet
                                              : &r.Random;
            *slot = *v;
        } else if (key == "Colour" || key == "Queue") {
            std::string joined;
            // A dash stands for an empty list. Otherwise the entries, whether tokens or ids, are
            // stored as ids joined by colons, the form a row keeps them in; an unknown entry is
            // reported and left out.
            if (value != "-") {
                for (const std::string& w : SplitWords(value, " \t:,")) {
                    auto id = EntryToId(w);
                    if (!id) {
                        Error(lineNo_, fmt::format("{} entry \"{}\" is not a tile token or id", key, w));
                        continue;
                    }
                    if (!joined.empty()) joined += ':';
                    joined += std::to_string(*id);
                }
            }
            (key == "Colour" ? r.Colour : r.Queue) = joined;
        } else {
            Error(lineNo_, fmt::format("unknown field \"{}\" (fields: Name, Type, GType, GNum, Star1, Star2, "
                                       "Star3, Bullet, Random, Colour, Queue, board)",
                                       key));
        }
    }

    void BoardRow(const std::string& t) {
        // The row number is used up before the width is checked, so a row of the wrong width does
        // not move the rows below it up by one.
        const int row = nextRow_--;
        cur_->rowLines[row] = lineNo_;
        std::vector<std::string> tokens = SplitWords(t, " \t");
        const size_t width = IsOddRow(row) ? 10 : 11;
        if (tokens.size() != width) {
            Error(lineNo_, fmt::format("row {} has {} cells; {} rows have {} (columns -5..{})", row, tokens.size(),
                                       IsOddRow(row) ? "odd" : "even", width, IsOddRow(row) ? 4 : 5));
            return;
        }
        for (size_t i = 0; i < tokens.size(); ++i) {
            std::string tok = tokens[i];
            const int x = -5 + static_cast<int>(i);
            bool gem = false;
            // The length test keeps a lone suffix character as an ordinary token, so that `tok`
            // does not become empty.
            if (tok.size() > 1 && tok.back() == kGemSuffix) {
                gem = true;
                tok.pop_back();
            }
            auto id = TokenToId(tok);
            if (!id) {
                Error(lineNo_, fmt::format("unknown cell token \"{}\" at cell ({}, {})", tokens[i], x, row));
                continue;
            }
            engine::Vec3Int cell{x, row, 0};
            // Tile and gem go into separate layers, so an empty cell can still hold a gem.
            if (*id != kNoTile) cur_->board.map_data.push_back({*id, cell});
            if (gem) cur_->board.zuanshi_data.push_back({19, cell});
        }
    }

    // Does nothing when no stage is open. A stage with missing parts is reported at its header
    // line and stored all the same, so its other contents can still be checked.
    void Finish() {
        if (!cur_) return;
        for (const std::string& k : kRequired)
            if (!cur_->fieldLines.count(k)) Error(cur_->headerLine, fmt::format("stage has no {} field", k));
        if (!haveBoard_) Error(cur_->headerLine, "stage has no board");
        out_.stages.push_back(std::move(*cur_));
        // Moving from the optional leaves it engaged, so it has to be reset by hand, or the next
        // call would store the emptied stage again.
        cur_.reset();
        mode_ = Mode::Outside;
    }

    std::string file_;
    int level_;
    int lineNo_ = 0;
    Mode mode_ = Mode::Outside;
    std::optional<SourceStage> cur_;
    bool haveBoard_ = false;
    // Board lines carry no row number: the first is the top row and each further one lies one
    // lower.
    int nextRow_ = StageSource::kTopRow;
    SourceSet out_;
};

}  // namespace

// A board row takes precedence over a field. Whatever the text did not contain, such as an
// optional field left out, falls back to the header line.
std::string SourceStage::Where(std::optional<int> boardRow, const std::string& field) const {
    int line = headerLine;
    if (boardRow) {
        if (auto it = rowLines.find(*boardRow); it != rowLines.end()) line = it->second;
    } else if (!field.empty()) {
        if (auto it = fieldLines.find(field); it != fieldLines.end()) line = it->second;
    }
    return fmt::format("{}:{}", file, line);
}

std::string StageSource::Format(const Level& row, const Level_Data& board) {
    auto entries = [](const std::string& joined) {
        std::string out;
        for (std::string_view e : Level::SplitEntries(joined)) {
            if (e.empty()) continue;
            auto id = Level::ParseEntry(e);
            auto token = id ? IdToToken(*id) : std::nullopt;
            if (!out.empty()) out += ' ';
            // Only a positive id with a known token is written as that token; other entries keep
            // their text.
            out += token && *id > 0 ? std::string(*token) : std::string(e);
        }
        return out.empty() ? std::string("-") : out;
    };
    const TrueLevel stage = GlobalData::ConvertLevelID2TrueLevel(row.Id);
    std::string out = fmt::format("[{}-{}]\n", stage.level, stage.sub_level);
    if (!row.Name.empty()) out += fmt::format("Name: {}\n", row.Name);
    out += fmt::format("Type: {}\nGType: {}\nGNum: {}\nStar1: {}\nStar2: {}\nStar3: {}\nBullet: {}\nRandom: {}\n",
                       row.Type, row.GType, row.GNum, row.Star1, row.Star2, row.Star3, row.Bullet, row.Random);
    out += fmt::format("Colour: {}\nQueue: {}\nboard:\n", entries(row.Colour), entries(row.Queue));
    std::map<std::pair<int, int>, std::string> cells;
    int lowest = kTopRow;
    for (const MapDataItem& m : board.map_data) {
        auto token = IdToToken(m.id);
        cells[{m.pos.x, m.pos.y}] = token ? std::string(*token) : std::to_string(m.id);
        lowest = std::min(lowest, m.pos.y);
    }
    for (const MapDataItem& g : board.zuanshi_data) {
        // Indexing creates an empty entry for a gem without a tile, which then becomes "." so that
        // the suffix has a token to follow.
        std::string& c = cells[{g.pos.x, g.pos.y}];
        if (c.empty()) c = ".";
        c += kGemSuffix;
        lowest = std::min(lowest, g.pos.y);
    }
    // Empty rows in between are written in full, because the parser numbers rows by position and
    // would end the board at a blank line.
    for (int y = kTopRow; y >= lowest; --y) {
        // Two extra blanks are half of a four-character cell, which shows the half-cell shift of
        // odd rows. The parser trims them.
        std::string line = IsOddRow(y) ? "    " : "  ";
        const int right = IsOddRow(y) ? 4 : 5;
        for (int x = -5; x <= right; ++x) {
            auto it = cells.find({x, y});
            std::string token = it == cells.end() ? "." : it->second;
            // Pads to four characters, or by one blank if the token is that long already, so
            // neighbouring cells do not run together.
            if (x < right) token.resize(std::max<size_t>(token.size() + 1, 4), ' ');
            line += token;
        }
        out += line + "\n";
    }
    return out;
}

SourceSet StageSource::ParseText(const std::string& text, const std::string& fileName, int level) {
    return Parser(fileName, level).Run(text);
}

// The length test demands at least one character between prefix and suffix. "level_07.txt" gives
// 7, as does "level_7.txt"; LoadDir reports such a pair.
std::optional<int> StageSource::LevelOfFileName(const std::string& name) {
    const std::string prefix = "level_", suffix = ".txt";
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    auto v = ParseInt(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    if (!v || *v < 1) return std::nullopt;
    return *v;
}

SourceSet StageSource::LoadDir(const std::filesystem::path& dir) {
    SourceSet all;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        all.errors.push_back(fmt::format("{}: not a directory", dir.string()));
        return all;
    }
    // Keyed by number, because directory order is unspecified and the order of names would put
    // level_10 before level_2.
    std::map<int, std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        auto level = LevelOfFileName(name);
        if (!level) continue;
        if (files.count(*level))
            all.errors.push_back(fmt::format("{}: level {} also in {}", entry.path().string(), *level,
                                             files[*level].filename().string()));
        else files[*level] = entry.path();
    }
    if (files.empty()) all.errors.push_back(fmt::format("{}: no level_NN.txt stage files", dir.string()));
    int expectLevel = 1;
    for (const auto& [level, path] : files) {
        if (level != expectLevel)
            all.errors.push_back(fmt::format("{}: level {} follows level {}; levels must run without gaps",
                                             path.string(), level, expectLevel - 1));
        // Continues from the level found, so one gap gives one message: files 1, 2, 4, 5 report
        // that 4 follows 2 and accept 5.
        expectLevel = level + 1;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            all.errors.push_back(fmt::format("{}: cannot open", path.string()));
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        SourceSet one = ParseText(text.str(), path.string(), level);
        all.errors.insert(all.errors.end(), one.errors.begin(), one.errors.end());
        int expectSub = 1;
        for (const SourceStage& s : one.stages) {
            // Recovers the sub-level from the id, so id 42 in level 3 gives 42 - 30 = 12. The
            // expected number then follows the one found, as with the levels above.
            int sub = s.row.Id - (level - 1) * kSubLevels;
            if (sub != expectSub)
                all.errors.push_back(
                    fmt::format("{}:{}: stage {}-{} where {}-{} was expected (sub-levels run 1..15 in order)", s.file,
                                s.headerLine, level, sub, level, expectSub));
            expectSub = sub + 1;
        }
        if (static_cast<int>(one.stages.size()) != kSubLevels)
            all.errors.push_back(
                fmt::format("{}: holds {} stages, a level has {}", path.string(), one.stages.size(), kSubLevels));
        // Moved last, since the order and count checks above still read these stages.
        for (SourceStage& s : one.stages) all.stages.push_back(std::move(s));
    }
    return all;
}

}  // namespace hexpop_levels
