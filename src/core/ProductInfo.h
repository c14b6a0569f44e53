#pragma once

#include <QString>

// The product's name, version and the maker's addresses, kept in one place so that the
// splash window, the links and the update check all show the same values.
struct ProductInfo final
{
    static QString name(); // "音韵星"
    static QString version(); // "2.2"
    static QString webSite(); // opened by the links of the main and splash windows
    static QString updateServer(); // host that serves the update files
    static QString feedbackMail(); // address of the splash window's mail link
    static QString feedbackSubject();
    // The reverse-DNS name of the desktop entry, the icon and the AppStream metadata,
    // given once in CMakeLists.txt: "example.yinyunxing.Yinyunxing"
    static QString applicationId();
};
