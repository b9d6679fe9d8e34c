/*
 * Builds a folder of images and sound effects entirely from drawing and synthesis code.
 * generateAll creates the folders and loads the font, then runs writeImages and, if that succeeds,
 * writeSounds. The first failure ends the run with its message in error, and files written before
 * it stay on disk. The names given here are the output file names and the atlas keys, so whatever
 * loads the assets depends on them.
 */
#include "generate.h"

#include <utility>
#include <vector>

#include "art_board.h"
#include "art_cells.h"
#include "art_digits.h"
#include "art_icons.h"
#include "art_panels.h"
#include "atlas.h"
#include "file_io.h"
#include "font.h"
#include "image_io.h"
#include "mp3_encode.h"
#include "palette.h"
#include "sounds.h"

namespace assetgen {
namespace {

constexpr int kJpegQuality = 90;
constexpr int kAtlasWidth = 1024;

std::vector<AtlasFrame> atlasFrames(const Font& font) {
    std::vector<AtlasFrame> frames;
    frames.push_back({"res/0.png", drawPreview()});
    // Piece colours are numbered from 1, so kPieces[0] becomes res/1.png and kPieces[6] res/7.png.
    // An eighth colour would take the veil's key, res/8.png.
    for (std::size_t k = 0; k < palette::kPieces.size(); ++k)
        frames.push_back({"res/" + std::to_string(k + 1) + ".png", drawCell(palette::kPieces[k])});
    frames.push_back({"res/8.png", drawVeil()});
    frames.push_back({"res/bg_video.png", drawVideoPanel()});
    frames.push_back({"res/btn_video.png", drawVideoButton()});
    frames.push_back({"res/bg_top.png", drawTopBar(font)});
    frames.push_back({"res/btn_pause.png", drawPauseButton()});
    frames.push_back({"res/btn_start.png", drawStartButton()});
    frames.push_back({"res/btn_music_off.png", drawSoundOffButton()});
    frames.push_back({"res/btn_music_on.png", drawSoundOnButton()});
    frames.push_back({"res/btn_music_restart.png", drawRestartButton()});
    frames.push_back({"res/NEW.png", drawNewMark(font)});
    frames.push_back({"res/tray_card.png", drawTrayCard()});  // in the atlas: drawn between cells
    return frames;
}

bool writeImages(const std::filesystem::path& res, const Font& font, std::string* error) {
    // The whole list is drawn before the first file is written, so these canvases are in memory
    // together.
    const std::vector<std::pair<const char*, Canvas>> pngs = {
        {"bg_tetris.png", drawBoard()},      {"bottom_tetris.png", drawTray()},
        {"bg_pause.png", drawPausePanel(font)}, {"bg_over.png", drawOverPanel(font)},
        {"number.png", drawDigits(font)},
    };
    for (const auto& [name, canvas] : pngs)
        if (!writeFile(res / name, encodePng(canvas), error)) return false;
    // JPEG has no alpha channel, so only a picture that needs no transparency can be written this
    // way.
    if (!writeFile(res / "bg.jpg", encodeJpeg(drawBackground(), kJpegQuality), error)) return false;
    const PackedAtlas atlas = packAtlas(atlasFrames(font), kAtlasWidth);
    // The name passed to atlasPlist must match the PNG written beside it, because the list refers
    // to its texture by that name.
    return writeFile(res / "all_image.png", encodePng(atlas.texture), error) &&
           writeFile(res / "all_image.plist", atlasPlist(atlas, "all_image.png"), error);
}

bool writeSounds(const std::filesystem::path& sound, std::string* error) {
    const std::vector<std::pair<const char*, Samples>> effects = {
        {"btn.mp3", makeClick()},          {"luowei.mp3", makeDrop()},  {"ele.mp3", makeClear()},
        {"new_score.mp3", makeNewScore()}, {"over1.mp3", makeGameOver()},
    };
    for (const auto& [name, samples] : effects) {
        const auto mp3 = encodeMp3(samples, error);
        // A failed encode is caught before *mp3 is read, so the order of the two tests matters.
        if (!mp3 || !writeFile(sound / name, *mp3, error)) return false;
    }
    return true;
}

}  // namespace

bool generateAll(const std::filesystem::path& outDir, std::string* error) {
    // The error_code overloads report failure without throwing, and folders that already exist are
    // no error. The second call is skipped after a failure, as it would overwrite ec and lose the
    // first cause.
    std::error_code ec;
    std::filesystem::create_directories(outDir / "res", ec);
    if (!ec) std::filesystem::create_directories(outDir / "sound", ec);
    if (ec) {
        *error = "cannot create folders under " + outDir.string() + ": " + ec.message();
        return false;
    }
    // Loading the font before any output means a bad font leaves only the folders behind.
    const std::optional<Font> font = Font::load(kDefaultFont, error);
    if (!font) return false;
    return writeImages(outDir / "res", *font, error) && writeSounds(outDir / "sound", error);
}

}  // namespace assetgen
