// The pictures the resource script embeds: their names, and the size and colour depth of
// each image as the program's windows and dialogs show them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string resourceFolder = std::string(PELMORA_SOURCE_DIR) + "/resources/";

// Resource name to file, for every line "NAME KIND "file"" of the script.
std::map<std::string, std::string> filesOfKind(const std::string& kind) {
    std::ifstream script(resourceFolder + "pelmora.rc");
    const std::regex line("^\\s*(\\w+)\\s+" + kind + "\\s+\"([^\"]+)\"");
    std::map<std::string, std::string> files;
    std::string text;
    std::smatch match;
    while (std::getline(script, text))
        if (std::regex_search(text, match, line))
            files[match[1]] = match[2];
    return files;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b.at(at + std::size_t(i));
    return v;
}

struct Image {
    int images = 0; // the pictures an icon file holds; 1 for a bitmap
    int width = 0, height = 0, bitsPerPixel = 0;
    bool operator==(const Image& o) const {
        return images == o.images && width == o.width && height == o.height &&
               bitsPerPixel == o.bitsPerPixel;
    }
};

std::ostream& operator<<(std::ostream& out, const Image& i) {
    return out << i.images << " image(s) " << i.width << " x " << i.height << " at "
               << i.bitsPerPixel << " bits";
}

// A device-independent bitmap's header: width, height, planes, bits per pixel.
Image fromInfoHeader(const std::vector<unsigned char>& b, std::size_t at, int images,
                     int heightDivisor) {
    return {images, int(le(b, at + 4, 4)), int(le(b, at + 8, 4)) / heightDivisor,
            int(le(b, at + 14, 2))};
}

Image bitmapImage(const std::vector<unsigned char>& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return {};
    return fromInfoHeader(b, 14, 1, 1);
}

// The first picture of an icon file; its header's height covers the image and its mask.
Image iconImage(const std::vector<unsigned char>& b) {
    if (b.size() < 22 || le(b, 0, 2) != 0 || le(b, 2, 2) != 1)
        return {};
    const std::size_t offset = le(b, 18, 4);
    if (b.size() < offset + 40)
        return {};
    return fromInfoHeader(b, offset, int(le(b, 4, 2)), 2);
}

TEST(ArtTest, IconsAreOneImageOf32By32In16ColoursThePowerIconIn256) {
    const char* names[] = {
        "ICON_1",
        "ICON_LENGTH",
        "ICON_AREA",
        "ICON_VOLUME",
        "ICON_TIME",
        "ICON_FREQUENCY",
        "ICON_VELOCITY",
        "ICON_VOLUMEFLOW",
        "ICON_ACCELERATION",
        "ICON_MASS",
        "ICON_FORCE",
        "ICON_PRESSURE",
        "ICON_DENSITY",
        "ICON_ENERGY",
        "ICON_POWER",
        "ICON_ENTROPY",
        "ICON_THERMALCONDUCTIVITY",
        "ICON_HEATCAPACITY",
        "ICON_CURRENT",
        "ICON_POTENTIAL",
        "ICON_CAPACITANCE",
        "ICON_RESISTANCE",
        "ICON_TEMPERATURE",
    };
    const auto files = filesOfKind("ICON");
    EXPECT_EQ(files.size(), std::size(names));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(files.count(name), 1u);
        const int bits = std::string(name) == "ICON_POWER" ? 8 : 4;
        EXPECT_EQ(iconImage(readFile(resourceFolder + files.at(name))), (Image{1, 32, 32, bits}));
    }
}

TEST(ArtTest, BitmapsAre64By64In16Colours) {
    // The About box's picture and the result dialog's button faces.
    const char* numbers[] = {"1101", "1320", "1321", "1322", "1325"};
    const auto files = filesOfKind("BITMAP");
    EXPECT_EQ(files.size(), std::size(numbers));
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        ASSERT_EQ(files.count(number), 1u);
        EXPECT_EQ(bitmapImage(readFile(resourceFolder + files.at(number))), (Image{1, 64, 64, 4}));
    }
}

} // namespace
