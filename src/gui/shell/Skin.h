#pragma once

#include <QString>

class QWidget;

// The skin component the main window owns: a Qt style sheet loaded from a ".skn" file
// and applied to one window at a time. Before any load, or when the first load failed,
// there is no skin and applying it gives a window the plain look.
class Skin final
{
public:
    // Loads the style sheet in the file. A file that cannot be read or is not UTF-8 text
    // is no skin: the call returns false and the skin loaded before stays.
    bool load(const QString &filePath);

    // Gives the window (and so its children) the loaded style sheet.
    void applyTo(QWidget &window) const;

    bool isLoaded() const { return !m_filePath.isEmpty(); }
    const QString &filePath() const { return m_filePath; }
    const QString &styleSheet() const { return m_styleSheet; }

private:
    QString m_filePath;
    QString m_styleSheet;
};
