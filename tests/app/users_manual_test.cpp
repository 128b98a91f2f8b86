// The guide rendered by the build: the page the Users manual opens exists,
// and every link between its pages reaches a page that was rendered.
#include "app/users_manual.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/program_folder.h"

namespace zelko {
namespace {

TEST(UsersManual, TheBuiltGuideOpensOnAPageWhoseLinksAllResolve) {
    const std::string index = GuideAddressFor(FolderOf(ZELKO_BIN));
    ASSERT_TRUE(std::filesystem::is_regular_file(index)) << index;
    const std::filesystem::path folder = std::filesystem::path(index).parent_path();
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string html = text.str();
        static const std::regex link(R"(href="([^"#:]+)(#[^"]*)?")");
        for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it)
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / (*it)[1].str()))
                << entry.path().filename() << " links to " << (*it)[1];
    }
    // Every Markdown page of the guide was rendered.
    int sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZELKO_SOURCE_DIR "/docs"))
        sources += entry.path().extension() == ".md";
    EXPECT_EQ(pages, sources);
}

}  // namespace
}  // namespace zelko
