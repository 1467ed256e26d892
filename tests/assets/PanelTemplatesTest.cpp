// Every panel the code shows has its template: a missing one makes the show give nothing and say
// nothing, so the screen simply never opens. The names are read from the code itself: every "Panel ..."
// string (name constants included) and every literal handed to the panel manager's show, find and hide
// calls, in src/ and app/ (comments left out).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace qorn {
namespace {

namespace fs = std::filesystem;

// The line without its // comment (a // inside a string literal stays).
std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\'))
            quoted = !quoted;
        else if (!quoted && line.compare(i, 2, "//") == 0)
            return line.substr(0, i);
    }
    return line;
}

// Panel name -> the first place in the code that names it.
std::map<std::string, std::string> PanelNamesInCode(const fs::path& root) {
    static const std::regex literal(R"re("(Panel [^"]+)")re");
    static const std::regex call(
        R"re((?:ShowPanel|FindPanel|HidePanel|IsActivePanel|RemovePanel)(?:<[^>()]*>)?\(\s*"([^"]+)")re");
    std::map<std::string, std::string> names;
    for (const char* folder : {"src", "app"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".h"))
                continue;
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string code = WithoutComment(line);
                for (const std::regex* pattern : {&literal, &call})
                    for (std::sregex_iterator it(code.begin(), code.end(), *pattern), end; it != end; ++it)
                        names.emplace((*it)[1].str(),
                                      fs::relative(file, root).string() + ":" + std::to_string(number));
            }
        }
    }
    return names;
}

TEST(PanelTemplates, EveryPanelTheCodeNamesHasATemplate) {
    const fs::path root = fs::path(QORN_SOURCE_ASSETS).parent_path();
    const std::map<std::string, std::string> names = PanelNamesInCode(root);
    ASSERT_GT(names.size(), 40u) << "the scan of the code found too few names to be reading it";
    std::string missing;
    for (const auto& [name, where] : names)
        if (!fs::exists(fs::path(QORN_SOURCE_ASSETS) / "UI" / (name + ".template.json")))
            missing += "  \"" + name + "\" (" + where + ")\n";
    EXPECT_EQ(missing, "") << "panels without a template under assets/UI:\n" << missing;
}

// Walks a template's objects, calling `visit` with each one.
template <class Visit>
void EachObject(const nlohmann::json& object, const Visit& visit) {
    visit(object);
    if (object.contains("children"))
        for (const nlohmann::json& child : object["children"])
            EachObject(child, visit);
}

// A settings button opens the settings through its one bound handler, wherever a template puts it.
TEST(PanelTemplates, EverySettingsButtonIsBoundToItsHandler) {
    int buttons = 0;
    std::string unbound;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(fs::path(QORN_SOURCE_ASSETS) / "UI")) {
        if (!entry.is_regular_file() || entry.path().string().find(".template.json") == std::string::npos)
            continue;
        std::ifstream in(entry.path());
        const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
        EachObject(root, [&](const nlohmann::json& object) {
            bool settings = false, bound = false;
            for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
                const std::string type = component.value("type", "");
                settings = settings || type == "UIButtonSettings";
                if (type == "UIButton")
                    for (const nlohmann::json& handler : component.value("onClick", nlohmann::json::array()))
                        bound = bound || handler == "ShowPanel";
            }
            if (settings) {
                ++buttons;
                if (!bound)
                    unbound +=
                        "  " + entry.path().filename().string() + ": " + object.value("name", "") + "\n";
            }
        });
    }
    EXPECT_GE(buttons, 2) << "the log-in and the hub's menu carry one each";
    EXPECT_EQ(unbound, "");
}

} // namespace
} // namespace qorn
