#pragma once

#include <QString>

// The product's name, version and the maker's addresses, kept in one place so that the
// splash window, the links and the update check all show the same values.
struct ProductInfo final
{
    static QString name(); // "音韵星"
    static QString version(); // "2.2"
    static QString webSite(); // opened by the links of the main and splash windows
    // The update server's base address, as the build set it (-DYYX_UPDATE_SERVER=https://…);
    // empty when the build has none. option.ini may name another (UpdateSetup).
    static QString updateServer();
    // The minisign public keys the update files must be signed with, as the build set
    // them (-DYYX_UPDATE_PUBLIC_KEY="RWQ…;RWR…"), separated by ";".
    static QString updatePublicKeys();
    // What --version prints, for the program named: its version, the update server
    // and how many update keys are built in.
    static QString versionText(const QString &programName);
    static QString feedbackMail(); // address of the splash window's mail link
    static QString feedbackSubject();
    // The reverse-DNS name of the desktop entry, the icon and the AppStream metadata,
    // given once in CMakeLists.txt: "example.yinyunxing.Yinyunxing"
    static QString applicationId();
};
