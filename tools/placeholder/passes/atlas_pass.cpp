/*
 * Paints sheet PNGs from descriptors. paintAtlases picks the descriptors for the language, reads
 * each one, has paintSheet draw its frames in memory and saves the result under the output folder.
 * Within a sheet, a frame's colour comes from the optional colour table or else from its name, and
 * the label size is chosen to suit the frame. Sheets are handled one by one, so an error leaves
 * the earlier PNGs written.
 */
#include "tools/placeholder/passes/atlas_pass.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "tools/placeholder/placeholder_color.h"
#include "tools/placeholder/ttf_font.h"

namespace ov::placeholder {

namespace {

const std::string kEnglishSuffix = "_eng";
// Label sizes tried from the largest down until the name fits its frame.
const int kLabelSizes[] = {14, 11, 8, 6};
const char* kLabelFont = "NanumGothic";

// Three fifths of each channel, so 200 becomes 120. The product is formed as an int, so 255 * 3
// does not wrap before the division. The result is opaque whatever the input's alpha.
Rgba darker(Rgba c) {
    return {static_cast<std::uint8_t>(c.r * 3 / 5), static_cast<std::uint8_t>(c.g * 3 / 5),
            static_cast<std::uint8_t>(c.b * 3 / 5), 255};
}

// Frames painted in a colour chosen for them (data/colours.json, optional): plates that carry
// texts of a fixed colour take one those texts read on, which a colour from the name may not be.
std::map<std::string, Rgba> chosenColours(const Job& job) {
    const std::filesystem::path file = job.dataDir / "colours.json";
    std::map<std::string, Rgba> chosen;
    // Without the file the map is empty and each frame falls back to the colour from its name; a
    // file that exists must be well formed.
    if (!std::filesystem::exists(file)) return chosen;
    const plat::Json json = readJson(file);
    const plat::Json* colours = plat::field(json, "colours");
    if (!colours || !colours->is_object())
        throw ToolError(file.string() + ": \"colours\" must map frame names to colours");
    for (const auto& [frame, rgb] : colours->items()) {
        const bool valid =
            rgb.is_array() && rgb.size() == 3 && std::all_of(rgb.begin(), rgb.end(), [](const plat::Json& c) {
                return c.is_number_integer() && c.get<int>() >= 0 && c.get<int>() <= 255;
            });
        if (!valid) throw ToolError(file.string() + ": \"" + frame + "\" must be three whole numbers 0-255");
        chosen[frame] = {static_cast<std::uint8_t>(rgb[0].get<int>()), static_cast<std::uint8_t>(rgb[1].get<int>()),
                         static_cast<std::uint8_t>(rgb[2].get<int>()), 255};
    }
    return chosen;
}

// Loads the label font once per size, on first use, and keeps it for the sheet. The fonts sit
// behind pointers in the map, so a reference handed out stays valid for as long as this object
// lives.
class LabelFonts {
public:
    explicit LabelFonts(const Job& job) : file_(job.fontFile(kLabelFont)) {}
    // The largest size at which the name fits the frame, or the smallest.
    const TtfFont& fitting(const std::string& name, const FrameRect& frame) {
        // The margins match where paintSheet puts the label. A 60 x 20 frame takes the first size
        // whose text is at most 56 wide and whose line is at most 18 high.
        for (int size : kLabelSizes) {
            const TtfFont& font = at(size);
            if (font.textWidth(name) <= frame.width - 4 && font.lineHeight() <= frame.height - 2) return font;
        }
        // Nothing fitted, so the smallest size is used and the part that sticks out is clipped
        // when drawn.
        return at(kLabelSizes[std::size(kLabelSizes) - 1]);
    }

private:
    const TtfFont& at(int size) {
        auto& slot = fonts_[size];
        if (!slot) slot = std::make_unique<TtfFont>(file_, size);
        return *slot;
    }
    std::filesystem::path file_;
    std::map<int, std::unique_ptr<TtfFont>> fonts_;
};

}  // namespace

std::vector<std::filesystem::path> descriptorsFor(const Job& job) {
    std::filesystem::path dir = job.assetsDir / "imageAtlases";
    // A directory lists its entries in no fixed order; the set sorts them, so runs paint and log
    // in the same order, and it answers the lookup for an English twin below.
    std::set<std::string> stems;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") stems.insert(entry.path().stem().string());
    // A folder that cannot be opened yields no entries and sets ec, so without this test it would
    // pass for one with no sheets.
    if (ec) throw ToolError("cannot list " + dir.string() + ": " + ec.message());
    std::vector<std::filesystem::path> chosen;
    for (const std::string& stem : stems) {
        // English sheets are reached through their base name: "village" stands for "village_eng"
        // when the language is English and that file exists. An "_eng" file with no base file is
        // therefore not painted.
        if (stem.ends_with(kEnglishSuffix)) continue;
        bool english = job.language == Language::English && stems.count(stem + kEnglishSuffix);
        chosen.push_back(dir / ((english ? stem + kEnglishSuffix : stem) + ".json"));
    }
    return chosen;
}

Bitmap paintSheet(const Job& job, const SheetDescriptor& sheet) {
    LabelFonts labels(job);
    const std::map<std::string, Rgba> chosen = chosenColours(job);
    Bitmap bitmap(sheet.width, sheet.height);
    for (const FrameRect& frame : sheet.frames) {
        Rect rect{frame.x, frame.y, frame.width, frame.height};
        const auto choice = chosen.find(frame.name);
        const Rgba colour = choice != chosen.end() ? choice->second : placeholderColor(frame.name);
        bitmap.fill(rect, colour);
        bitmap.outline(rect, darker(colour));
        // The name sits at the top-left, clipped to the frame; the middle keeps the plain colour.
        Bitmap label = labels.fitting(frame.name, frame).render(frame.name, labelColorOn(colour));
        // Shrunk by one on each side, so that a label too long for the frame cannot paint over its
        // outline.
        Rect inside{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2};
        bitmap.draw(label, rect.x + 2, rect.y + 1, inside);
    }
    return bitmap;
}

void paintAtlases(const Job& job) {
    std::map<std::string, std::string> painted;  // image -> descriptor, to catch two sheets on one file
    for (const auto& file : descriptorsFor(job)) {
        SheetDescriptor sheet = readDescriptor(file);
        // emplace keeps the first entry when the image is already there, so the message can name
        // both sheets, and the throw comes before the earlier PNG is overwritten. "X" and "X_eng"
        // share a default image but do not clash, since descriptorsFor picks one of them.
        auto [it, fresh] = painted.emplace(sheet.image, sheet.name);
        if (!fresh) throw ToolError("\"" + sheet.name + "\" and \"" + it->second + "\" both paint " + sheet.image);
        paintSheet(job, sheet).savePng(job.outputPath(sheet.image));
        job.out() << "atlas " << sheet.name << " -> " << sheet.image << " (" << sheet.frames.size() << " frames)\n";
    }
}

}  // namespace ov::placeholder
