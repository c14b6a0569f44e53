#pragma once

#include <QTemporaryDir>

#include "core/settings/IniFile.h"
#include "gui/shell/ShellServices.h"
#include "support/FakeDialogRunner.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"

// A temporary program directory for the main window and its dialogs: option.ini (not
// created until written), the three skins folders (beside the program in "bin", the
// installed "share/yinyunxing/skins", the user's "data/yinyunxing/skins"), and fakes for
// message boxes, modal dialogs and links.
class ShellFixture final
{
public:
    // The skins folders in search order.
    enum class SkinPlace { BesideProgram, Installed, User };

    ShellFixture();

    ShellServices services();

    // Writes option.ini as GBK text, "\n" turned into CR LF.
    void putOptionFile(const QString &text);
    // The whole of option.ini, decoded, "\r\n" left as it is; empty when it is missing.
    QString optionFileText() const;
    bool optionFileExists() const;

    // A skin file in a skins folder; its style sheet is marked with the name, so that
    // a test can tell which skin a window has: "/* skin jade.skn */".
    QString addSkin(const QString &fileName, SkinPlace place = SkinPlace::BesideProgram);
    static QString skinSheet(const QString &fileName);
    void addFile(const QString &fileName, const QByteArray &bytes, SkinPlace place = SkinPlace::BesideProgram);

    QString skinsFolder(SkinPlace place = SkinPlace::BesideProgram) const;
    QStringList skinFolders() const;

    QTemporaryDir dir;
    IniFile settings;
    FakeMessageBoxes messageBoxes;
    FakeDialogRunner dialogRunner;
    FakeUrlOpener urlOpener;
};
