#pragma once

#include <QString>

#include "core/documents/DocumentFormats.h"

// How the file dialogs turn the name box into a path and the path into a format.
// Extensions are compared without case: "a.TXT" is a text file as "a.txt" is.
class FileNameRules final
{
public:
    // The save dialog's rule for a bare name: a name that contains the extension of no
    // format the dialog saves (".txt", ".rtf") gets the extension of the menu entry that
    // opened the dialog.
    //   ("abc", Text) -> "abc.txt", ("abc", Rtf) -> "abc.rtf", ("a.TXT", Rtf) -> "a.TXT",
    //   ("a.txt.bak", Rtf) -> "a.txt.bak"
    static QString withEntryExtension(const QString &name, const DocumentFormat &entry);

    // The format a path is saved in: by its final extension, else the entry's.
    //   ("a.txt", Rtf) -> Text, ("a.RTF", Text) -> Rtf, ("a.txt.bak", Text) -> Text,
    //   ("a.txt.bak", Rtf) -> Rtf
    static const DocumentFormat &formatOfPath(const QString &path, const DocumentFormat &entry);

    // The folder, a separator unless the folder ends with one (a drive root), the name:
    //   ("/home/li", "a.txt") -> "/home/li/a.txt", ("/", "a.txt") -> "/a.txt".
    // A name that is itself an absolute path is taken as it is.
    static QString joinFolder(const QString &folder, const QString &name);

    // The page file of the HTML export: ".htm" appended unless the file's own name ends
    // in ".htm" or ".html". "page" -> "page.htm", "page.HTML" stays, "/x.htm/page" ->
    // "/x.htm/page.htm" (a folder's name does not count).
    static QString withHtmExtension(const QString &path);
};
