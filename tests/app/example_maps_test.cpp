/*
 * Tests how bundled example maps are looked up. It checks which key letters name a user map
 * bitmap, how a table name is matched to a file on disk that may carry a width bracket, and which
 * folder holds the examples relative to the executable's folder. The folder tests build their own
 * layouts in a temporary folder, so each result depends only on what the test creates there.
 */
#include "app/example_maps.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_folder.h"

namespace zelko {
namespace {

TEST(ExampleMapsTest, EveryKeyLetterNamesAUsermapBitmap) {
    // The nineteen letters that must give a name; every other letter from A to Z must give none.
    const std::string letters = "ADEFGHIJKLOPQRSTUWY";
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        const std::optional<std::string> name = ExampleFileName(letter);
        EXPECT_EQ(name.has_value(), letters.find(static_cast<char>(letter)) != std::string::npos)
            << static_cast<char>(letter);
        if (!name) continue;
        EXPECT_TRUE(name->starts_with("Usermap ")) << *name;
        EXPECT_TRUE(name->ends_with(".bmp")) << *name;
    }
    EXPECT_EQ(ExampleFileName('D'), "Usermap Stripline.bmp");
    EXPECT_EQ(ExampleFileName('T'), "Usermap 5 Wire.bmp");
}

TEST(ExampleMapsTest, TheFileIsFoundByItsNameWithOrWithoutAWidth) {
    test::TempFolder folder;
    // Only the names matter, so each file holds one byte. The .png, the Stripline2 file and the
    // empty bracket must be passed over for the Stripline and Long plane rows.
    for (const char* name : {"Usermap Stripline2 (0.1mm).bmp", "Usermap Stripline (0.05mm).bmp",
                             "Usermap Stripline (1mm).png", "Usermap Two plate.bmp",
                             "Usermap Two plate (2mm).bmp", "Usermap Long plane ().bmp"})
        folder.Write(name, "x");
    struct Case {
        const char* Table;
        const char* Found;
    };
    const Case cases[] = {
        // The width bracket sits between the stem and the extension.
        {"Usermap Stripline.bmp", "Usermap Stripline (0.05mm).bmp"},
        {"Usermap Stripline2.bmp", "Usermap Stripline2 (0.1mm).bmp"},
        // A file named exactly as the table wins.
        {"Usermap Two plate.bmp", "Usermap Two plate.bmp"},
        // An empty bracket is no width; a missing map keeps its plain name.
        {"Usermap Long plane.bmp", "Usermap Long plane.bmp"},
        {"Usermap Stripline3.bmp", "Usermap Stripline3.bmp"},
    };
    // A map with no file on disk still comes back as folder.Dir() plus the table name, so the
    // comparison is the same for every row.
    for (const Case& c : cases)
        EXPECT_EQ(FindExampleFile(folder.Dir(), c.Table), folder.Dir() + c.Found) << c.Table;
}

TEST(ExampleMapsTest, TheFolderIsBesideTheExecutableOrInTheInstalledShareFolder) {
    test::TempFolder root;
    const std::string bin = root.Dir() + "bin/";
    std::filesystem::create_directories(bin);
    // Order matters. With no examples folder, the one beside the executable is named. Once the
    // share folder exists it is taken, and creating bin/examples makes the first one win again.
    EXPECT_EQ(ExampleFolderFor(bin), bin + "examples/");
    std::filesystem::create_directories(root.Dir() + "share/zelko/examples");
    EXPECT_EQ(ExampleFolderFor(bin), bin + "../share/zelko/examples/");
    std::filesystem::create_directories(bin + "examples");
    EXPECT_EQ(ExampleFolderFor(bin), bin + "examples/");
}

}  // namespace
}  // namespace zelko
