#pragma once

#include <QString>

// A name for a new file in a folder that names no existing file: the name itself, then
// the name with "(2)", "(3)" … before its suffix.
//   "音韵星导出文档.docx" -> "音韵星导出文档.docx", "音韵星导出文档(2).docx", …
class NumberedFileName final
{
public:
    // The full path of the first free name in folder. A file that another program creates
    // under that name before the caller writes it is the caller's business.
    static QString firstFree(const QString &folder, const QString &fileName);
};
