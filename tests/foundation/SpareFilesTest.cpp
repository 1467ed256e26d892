/*
 * Runs the USN list files, the INI reader and writer and the XML loader against real files in a
 * temporary folder. The fixture points the engine's save folder there and empties the shared
 * preference store, since USNData depends on both. Tests write raw text to set a case up and read
 * raw text back, so the layout on disk is checked as well as the values. Unreadable input is
 * expected to give an empty result or a default, while an INI name or value that would break the
 * file throws.
 */
#include "foundation/spare/INIReader.h"
#include "foundation/spare/USNData.h"
#include "foundation/spare/XmlUtil.h"

#include "engine/base/Files.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using qorn::INIReader;
using qorn::USNData;
using qorn::Generic::XmlUtil;

namespace {

// Each test gets an empty save folder and a fresh in-memory preference store.
class SpareFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before SetSaveDir replaces it, as TearDown must hand the old folder back to later
        // tests in this process.
        previous_ = engine::SaveDir();
        folder_ =
            fs::temp_directory_path() / ("qorn-spare-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::SetSaveDir(folder_);
        engine::Preferences::Main().DeleteAll();
    }
    void TearDown() override {
        engine::Preferences::Main().DeleteAll();
        engine::SetSaveDir(previous_);
        fs::remove_all(folder_);
    }

    static void WriteText(const fs::path& path, std::string_view text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next read; binary mode keeps the CRLF line ends of the INI test as given.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadText(const fs::path& path) {
        return engine::ReadWholeFile(path).value_or("<missing>");
    }

    fs::path folder_;
    fs::path previous_;
};

} // namespace

TEST_F(SpareFiles, UsnFilesRoundTripByServerIndex) {
    // Starts non-empty to show that a failed read clears the list.
    std::vector<int64_t> list{99};
    EXPECT_FALSE(USNData::Read(list));
    EXPECT_TRUE(list.empty());

    USNData::Write({5, 17});
    EXPECT_EQ(ReadText(folder_ / "usn_0.data"), "5,17");
    // Entries that are not numbers, and the empty one between the commas, are dropped; the last is
    // the largest int64_t and must survive.
    WriteText(folder_ / "usn_0.data", "5,abc,17,,9223372036854775807");
    ASSERT_TRUE(USNData::Read(list));
    EXPECT_EQ(list, (std::vector<int64_t>{5, 17, 9223372036854775807}));

    // The file name follows this preference, so from here on reads and writes go to usn_3.data.
    engine::Preferences::Main().SetInt("last_selected_server", 3);
    EXPECT_EQ(USNData::currentIndex(), 3);
    USNData::Write(int64_t{-42});
    EXPECT_EQ(ReadText(folder_ / "usn_3.data"), "-42");

    EXPECT_EQ(USNData::lastUsn(), 0);
    USNData::lastUsn(1234567890123);
    EXPECT_EQ(engine::Preferences::Main().GetString("qorn_usn"), "1234567890123");
    EXPECT_EQ(USNData::lastUsn(), 1234567890123);
    engine::Preferences::Main().SetString("qorn_usn", "garbage");
    EXPECT_EQ(USNData::lastUsn(), 0);

    USNData::lastUsn(7);
    USNData::Delete();
    EXPECT_FALSE(fs::exists(folder_ / "usn_3.data"));
    EXPECT_EQ(USNData::lastUsn(), 0);
}

TEST_F(SpareFiles, UsnOlderLayoutMovesOnlyIntoAFreePath) {
    WriteText(USNData::oldFilePath(), "1,2");
    std::vector<int64_t> list;
    // Reading performs the move: the old file is gone afterwards and its list now lives at the
    // current path.
    ASSERT_TRUE(USNData::Read(list));
    EXPECT_EQ(list, (std::vector<int64_t>{1, 2}));
    EXPECT_FALSE(fs::exists(USNData::oldFilePath()));

    // Both files present: the read goes on with the current file and neither is lost.
    WriteText(USNData::oldFilePath(), "8");
    ASSERT_TRUE(USNData::Read(list));
    EXPECT_EQ(list, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(ReadText(USNData::oldFilePath()), "8");
}

TEST_F(SpareFiles, IniValuesRoundTripAndKeepOtherLines) {
    const fs::path ini = folder_ / "settings.ini";
    EXPECT_EQ(INIReader::GetValue("Video", "width", "640", ini), "640");
    EXPECT_EQ(INIReader::GetValue("Video", "width", 640, ini), 640);

    WriteText(
        ini,
        "; written by hand\r\n[Video]\r\nWidth = 1280\r\nname=\"  padded  \"\r\n\r\n[Audio]\r\nvolume=7\r\n");
    // Section and key match without regard to case, and blanks around the equals sign are not part
    // of the value; quotes keep the blanks inside them.
    EXPECT_EQ(INIReader::GetValue("video", "WIDTH", 0, ini), 1280);
    EXPECT_EQ(INIReader::GetValue("Video", "name", "", ini), "  padded  ");
    EXPECT_EQ(INIReader::GetValue("Video", "volume", -1, ini), -1); // another section's key
    EXPECT_EQ(INIReader::GetValue("Audio", "volume", "x", ini), "7");

    // An existing key is rewritten in its place. The new key mode goes after the last entry of its
    // section, before the blank line, and gets quotes to protect its outer blanks; a new section
    // goes to the end of the file.
    INIReader::SetValue("Video", "width", 1920, ini);
    INIReader::SetValue("Video", "mode", " windowed ", ini);
    INIReader::SetValue("Network", "host", "localhost", ini);
    EXPECT_EQ(ReadText(ini),
              "; written by hand\r\n[Video]\r\nwidth=1920\r\nname=\"  padded  \"\r\nmode=\" windowed \"\r\n"
              "\r\n[Audio]\r\nvolume=7\r\n[Network]\r\nhost=localhost\r\n");
    EXPECT_EQ(INIReader::GetValue("Video", "mode", "", ini), " windowed ");
    EXPECT_EQ(INIReader::GetValue("Network", "host", "", ini), "localhost");

    // A value is read through a buffer of 255 characters.
    INIReader::SetValue("Long", "text", std::string(300, 'x'), ini);
    // The buffer's last place is for the terminator, which leaves 254 of the 300 characters.
    EXPECT_EQ(INIReader::GetValue("Long", "text", "", ini), std::string(254, 'x'));

    // Line breaks would add entries of their own.
    EXPECT_THROW(INIReader::SetValue("Video", "width", "1\n[Evil]\nkey=1", ini), std::invalid_argument);
    EXPECT_THROW(INIReader::SetValue("Video", "a=b", "1", ini), std::invalid_argument);
    EXPECT_THROW(INIReader::SetValue("Vid]eo", "a", "1", ini), std::invalid_argument);
    EXPECT_EQ(INIReader::GetValue("Evil", "key", "none", ini), "none");
}

TEST_F(SpareFiles, XmlLoadsWholeDocumentsOnly) {
    auto bytes = [](std::string_view text) {
        return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    auto document = XmlUtil::LoadXml(bytes("<root><item id=\"1\">one</item></root>"));
    ASSERT_TRUE(document);
    EXPECT_STREQ(document->RootElement()->FirstChildElement("item")->GetText(), "one");
    EXPECT_FALSE(XmlUtil::LoadXml(bytes("")));
    EXPECT_FALSE(XmlUtil::LoadXml(bytes("<root><item>")));
    // In turn: no root element twice, two roots, lone surrogates in text and in an attribute,
    // character zero, a number above U+10FFFF and a cut UTF-8 sequence.
    for (const char* faulty : {"<!-- no root -->", "<?xml version=\"1.0\"?>", "<a/><b/>", "<r>&#xD800;</r>",
                               "<r v=\"&#xDFFF;\"/>", "<r>&#0;</r>", "<r>&#x110000;</r>", "<r>\xC3</r>"})
        EXPECT_FALSE(XmlUtil::LoadXml(bytes(faulty))) << faulty;
    // U+FFFD is a legal character when the document holds it itself, and a reference inside CDATA
    // or a comment is plain text.
    for (const char* sound : {"<r>&#xFFFD;&#x1F600;\xEF\xBF\xBD</r>", "<!-- c --><r/><!-- d -->",
                              "<r><![CDATA[&#0;]]><!-- &#x0; --></r>"})
        EXPECT_TRUE(XmlUtil::LoadXml(bytes(sound))) << sound;

    const fs::path file = folder_ / "data.xml";
    EXPECT_FALSE(XmlUtil::LoadXml(file));
    WriteText(file, "<root><half>");
    EXPECT_FALSE(XmlUtil::LoadXml(file)) << "a document that fails to parse is no document";

    ASSERT_TRUE(XmlUtil::WriteXml(file, *document));
    auto reread = XmlUtil::LoadXml(file);
    ASSERT_TRUE(reread);
    EXPECT_STREQ(reread->RootElement()->FirstChildElement("item")->Attribute("id"), "1");
}

TEST_F(SpareFiles, XmlReadsNoDocumentTypeDefinition) {
    const fs::path secret = folder_ / "secret.txt";
    WriteText(secret, "TOP-SECRET");
    const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file://" +
                             secret.string() + "\"><!ENTITY big \"expanded\">]><r>&e;&big;</r>";
    auto document = XmlUtil::LoadXml(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // The definition is passed over, not refused: the document loads, but neither the file's
    // content nor the internal entity's text may appear in it.
    ASSERT_TRUE(document);
    tinyxml2::XMLPrinter printer;
    document->Print(&printer);
    const std::string printed = printer.CStr();
    EXPECT_EQ(printed.find("TOP-SECRET"), std::string::npos);
    const char* body = document->RootElement()->GetText();
    EXPECT_EQ(std::string(body ? body : "").find("expanded"), std::string::npos);
}
