/*
 * Gives each test a fresh temporary folder to work in and swaps message boxes for a recorder.
 * SetUp builds the subfolders, empties the record, resets the answer and installs the hook;
 * TearDown takes the hook out. The record and the answer are statics shared by the whole process,
 * so a test changes BoxAnswer() after SetUp has run and reads Boxes() before the next test clears
 * it.
 */
#pragma once
// A work folder of the test's own with the designer's folders, an ini writer
// and a message-box recorder that answers every box with a set answer.
#include <Widgetry/MessageBox.h>

#include <platform/CString.h>
#include <platform/Paths.h>
#include <platform/Profile.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace print_test {

struct Box {
    CString caption;
    CString text;
};

inline std::vector<Box>& Boxes()
{
    static std::vector<Box> boxes;
    return boxes;
}

inline int& BoxAnswer()
{
    static int answer = 2;
    return answer;
}

inline int RecordBox(const char16_t* caption, const char16_t* text, int, int)
{
    // A null caption or text is recorded as an empty string, so SawBox can compare every entry.
    Boxes().push_back({caption ? CString(caption) : CString(), text ? CString(text) : CString()});
    return BoxAnswer();
}

// Compares the whole text exactly; the caption plays no part.
inline bool SawBox(const CString& text)
{
    for (const Box& box : Boxes())
        if (box.text == text)
            return true;
    return false;
}

class WorkFolder : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* sub :
             {"NoteFiles", "BackupNoteFiles", "ProdcodeNoteFiles", "SamllNoteFiles", "PrintSetFiles", "UserCfg"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        m_work = platform::FromNativePath(m_dir.path().toStdString());
        Boxes().clear();
        BoxAnswer() = 2;
        SetMessageBoxHook(&RecordBox);
    }
    void TearDown() override { SetMessageBoxHook(nullptr); }

    // The parts are simply joined, so `relative` brings its own leading backslash: note type "A"
    // gives m_work followed by \PrintSetFiles\A.ini.
    CString Path(const CString& relative) const { return m_work + relative; }
    std::string Native(const CString& relative) const { return platform::NativePath(Path(relative)); }
    CString SettingsFile(const CString& noteType) const { return Path(u"\\PrintSetFiles\\" + noteType + u".ini"); }
    void Put(const CString& file, const CString& section, const CString& key, const CString& value) const
    {
        WritePrivateProfileString(section, key, value, file);
    }
    CString Get(const CString& file, const CString& section, const CString& key) const
    {
        char16_t buffer[4096] = {};
        // The odd default tells a missing key (kMissing) from a key stored with an empty value.
        GetPrivateProfileString(section, key, u"\x01", buffer, 4096, file);
        return CString(buffer);
    }
    bool Exists(const CString& relative) const { return QFile::exists(QString::fromStdString(Native(relative))); }
    void Touch(const CString& relative, const QByteArray& content = "not a template\n") const
    {
        QFile file(QString::fromStdString(Native(relative)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray ReadAll(const CString& relative) const
    {
        QFile file(QString::fromStdString(Native(relative)));
        // A file that cannot be opened reads like an empty one; Exists tells them apart.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    CString m_work;
};

// Missing keys read back as this.
inline const CString kMissing = u"\x01";

} // namespace print_test
