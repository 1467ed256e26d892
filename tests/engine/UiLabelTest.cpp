/*
 * Checks labels from their text source to the printed result: localised keys, colour markup,
 * wrapping, the typewriter effect, and a panel built from a template whose buttons call its
 * operations. The label tests share the global Localization, which the fixture fills before each
 * test and clears after it. A final test without the fixture covers the reader of hexadecimal
 * colours.
 */
#include "UiSupport.h"

#include "engine/base/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/text/Localization.h"

namespace {

using engine::Localization;
using engine::UILabel;
using uitest::UiTest;

// Counts the calls that reach its two operations, so the template test can tell which button was
// clicked and how often.
class TestPanel : public engine::Component {
public:
    int ok = 0;
    int cancel = 0;
    void OnOK() { ++ok; }
    void OnCancel() { ++cancel; }
};

class UiLabelTest : public UiTest {
protected:
    UiLabelTest() {
        // The names registered here are how a template's buttons find the operations, so
        // registration has to come before the template is instantiated.
        engine::RegisterComponent<TestPanel>("TestPanel")
            .Message("OnOK", &TestPanel::OnOK)
            .Message("OnCancel", &TestPanel::OnCancel);
        // Set before the table is loaded, the language is kept for the load, and the labels start
        // out in English.
        Localization::Main().SetLanguage("English");
        Localization::Main().Load("KEY,English,Korean\nok,OK,확인\ntitle,\"[FFD700]Gold[-] {0}\",\n");
    }
    // Localization::Main() outlives the fixture, so its table would otherwise stay loaded for
    // later tests.
    ~UiLabelTest() override { Localization::Main().Clear(); }

    UILabel& Label(const std::string& name, engine::GameObject* parent = nullptr) {
        return Object(name, parent).AddComponent<UILabel>();
    }
};

TEST_F(UiLabelTest, LanguageChangeRelocalisesLabels) {
    UILabel& shown = Label("Shown");
    shown.SetKey("ok");
    UILabel& hidden = Label("Hidden");
    hidden.SetKey("ok");
    // An inactive label misses the switch below and has to catch up when it is activated again.
    hidden.gameObject().SetActive(false);
    UILabel& literal = Label("Literal");
    literal.SetKey("ok");
    literal.SetText("typed"); // an explicit text drops the key
    UILabel& missing = Label("Missing");
    missing.SetKey("no_such_key");
    EXPECT_EQ(shown.text(), "OK");

    ASSERT_TRUE(Localization::Main().SetLanguage("Korean"));
    EXPECT_EQ(shown.text(), "확인");
    EXPECT_EQ(literal.text(), "typed");
    // A key absent from the table is shown as itself, in any language.
    EXPECT_EQ(missing.text(), "no_such_key");
    EXPECT_EQ(engine::Preferences::Main().GetString("Language"), "Korean");
    hidden.gameObject().SetActive(true); // told when it comes back
    EXPECT_EQ(hidden.text(), "확인");

    // Destroyed at once, not at the end of a frame, so the switch on the next line would call into
    // a dead label if it were still registered as a listener.
    engine::DestroyImmediate(&shown.gameObject()); // a destroyed label is no longer told
    Localization::Main().SetLanguage("English");
    EXPECT_EQ(hidden.text(), "OK");
}

TEST_F(UiLabelTest, MarkupRunsAndPrintedSize) {
    UILabel& label = Label("Label");
    label.SetFontSize(20);
    label.SetText("[FF0000]Red[-] and [00ff0080]green[-] [x]");
    EXPECT_EQ(label.processedText(), "Red and green [x]");
    const auto& runs = label.colorRuns();
    // The four runs are "Red", " and ", "green" and " [x]". The last bracket is no colour tag, so
    // it stays in the text as ordinary characters.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(label.processedText().substr(runs[1].start, runs[1].length), " and ");
    EXPECT_EQ(runs[1].color, glm::vec4(1));
    // The last two digits, 80, are the alpha: hexadecimal 80 is 128 of 255.
    EXPECT_NEAR(runs[2].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(engine::StripColorMarkup(Localization::Main().Format("title", 5)), "Gold 5");

    label.MakePixelPerfect(); // unwrapped: 17 narrow glyphs of half the font size, one line
    EXPECT_EQ(label.width(), 170);
    EXPECT_EQ(label.height(), 20);

    // At font size 20 a narrow glyph is 10 wide, so a line of 60 holds six. "Red and" needs seven
    // and breaks at the blank; the widest line, "green", measures 50, and three lines of 20 make
    // the height 60.
    label.SetDimensions(60, 20);
    label.SetText("Red and green");
    ASSERT_EQ(label.layout().lines.size(), 3u); // wraps at the blanks
    EXPECT_EQ(label.printedSize(), glm::vec2(50, 60));
    label.SetText("한국어한국어");
    // These glyphs are 20 wide, twice the narrow ones, so six of them fill two lines without a
    // blank to break at.
    EXPECT_EQ(label.layout().lines.size(), 2u); // wide glyphs break anywhere: three to a line
    label.SetMultiLine(false);
    EXPECT_EQ(label.layout().lines.size(), 1u);
}

TEST_F(UiLabelTest, TypewriterRevealsTextKeepingMarkupWhole) {
    UILabel& label = Label("Story");
    label.SetText("[FF0000]Hi[-] you");
    auto& writer = label.gameObject().AddComponent<engine::UITypewriterEffect>();
    // At 8 characters a second, a frame of 0.25 seconds reveals two.
    writer.charsPerSecond = 8.0f;
    writer.ResetToBeginning();
    EXPECT_EQ(label.text(), "");
    Frame(0.25f); // two characters
    EXPECT_EQ(label.text(), "[FF0000]Hi");
    Frame(0.25f);
    // The blank and the "y" are the two new characters; the closing tag between comes along whole
    // and uses up no time.
    EXPECT_EQ(label.text(), "[FF0000]Hi[-] y"); // markup counts as nothing
    writer.Finish();
    EXPECT_EQ(label.text(), "[FF0000]Hi[-] you");
    EXPECT_FALSE(writer.isActive());
    writer.ResetToBeginning(); // plays the same text again
    Frame(0.25f);
    EXPECT_EQ(label.text(), "[FF0000]Hi");
}

TEST_F(UiLabelTest, TemplateBindsButtonsToThePanelsOperationsByName) {
    const auto panelTemplate = engine::Resources::LoadTemplate("UI/Panel Test");
    ASSERT_NE(panelTemplate, nullptr);
    engine::GameObject* panel = engine::Instantiate(panelTemplate, &root->transform());
    ASSERT_NE(panel, nullptr);
    auto* handlers = panel->GetComponent<TestPanel>();
    ASSERT_NE(handlers, nullptr);
    EXPECT_EQ(panel->GetComponent<engine::UIPanel>()->depth(), 3);
    auto* title = panel->transform().Find("Title")->gameObject().GetComponent<UILabel>();
    EXPECT_EQ(title->text(), "OK");
    // "OK" is two glyphs of 10 each.
    EXPECT_EQ(title->width(), 20); // resized to its printed text
    EXPECT_EQ(panel->transform().Find("Fill")->gameObject().GetComponent<engine::UISprite>()->fillAmount(),
              1.0f);
    auto* cancel = panel->transform().Find("Button Cancel")->gameObject().GetComponent<engine::UISprite>();
    EXPECT_EQ(cancel->color(), glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    Frame();

    Down(0, {-100, 0});
    Up(0, {-100, 0});
    Down(0, {100, 10});
    Up(0, {100, 10});
    // The counters belong to this instance of the panel, so each click went through its button to
    // the component beside the UIPanel, once and to the right operation.
    EXPECT_EQ(handlers->ok, 1);
    EXPECT_EQ(handlers->cancel, 1);

    auto* button = panel->transform().Find("Button OK")->gameObject().GetComponent<engine::UIButton>();
    EXPECT_EQ(button->normalSprite(), "btn_normal");
    button->SetIsEnabled(false); // a disabled button takes no clicks
    Down(0, {-100, 0});
    Up(0, {-100, 0});
    // The count is still the 1 from the earlier click, so the second tap was dropped.
    EXPECT_EQ(handlers->ok, 1);
    EXPECT_EQ(button->state(), engine::UIButtonColor::State::Disabled);
}

// Markup and template colours share one reader: six or eight digits of either case, nothing else.
TEST(HexColor, ReadsSixOrEightDigitsAndRefusesTheRest) {
    // No readable row expects this colour, so a refused text that still wrote to the output would
    // show.
    const glm::vec4 untouched(0.25f);
    // Lengths of 3 and 7 are refused as well as a wrong digit and an empty text, so the short
    // three-digit notation is not accepted.
    const struct {
        const char* text;
        bool read;
        glm::vec4 color;
    } cases[] = {
        {"FF8000", true, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"00ff0080", true, {0.0f, 1.0f, 0.0f, 128.0f / 255.0f}},
        {"FFF", false, untouched},
        {"FF80001", false, untouched},
        {"GG0000", false, untouched},
        {"", false, untouched},
    };
    for (const auto& c : cases) {
        // Reset for each row, or a refused text would be compared with the colour left by the row
        // before.
        glm::vec4 color = untouched;
        EXPECT_EQ(engine::ParseHexColor(c.text, color), c.read) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
    }
}

} // namespace
