#pragma once

#include <QByteArray>
#include <QString>

// The outcome of saveAsNewFile: the file's path, or what went wrong.
struct SavedNewFile
{
    QString path; // the name the file took; on failure the one it was meant to take
    QString error; // empty when the file was written
    bool ok() const { return error.isEmpty(); }
};

// Writes bytes as a new file in folder, named fileName or, when that names a file, the
// first free of "name(2).ext", "name(3).ext" … (NumberedFileName). An existing file is
// never replaced, also not one that another program creates while this one writes: the
// bytes go to a hidden file of their own in the folder first, which then takes the name in
// one step that fails when the name exists (and moves on to the next free one). The folder
// is made when it is missing. Nothing is left behind when writing fails.
SavedNewFile saveAsNewFile(const QString &folder, const QString &fileName, const QByteArray &bytes);
