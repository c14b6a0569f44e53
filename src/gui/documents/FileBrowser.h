#pragma once

#include <QStringList>
#include <QWidget>

#include "gui/documents/Volumes.h"

class FolderTree;
class MessageBoxes;
class QCheckBox;
class QComboBox;
class QFileSystemWatcher;
class QListWidget;

// The drive list, folder tree and file list that both file dialogs are built from:
//   a drive chosen      the tree shows its root, the file list that folder;
//   a folder chosen     the file list shows its files;
//   a file clicked      fileClicked(name), double-clicked fileActivated(name).
// The file list shows the files matching the pattern ("*.txt;*.rtf"), without regard to
// case: "A.TXT" is listed for "*.txt". A drive that is not ready gets a message, and
// the drive list goes back to the drive before, all lists unchanged. 显示隐藏文件 lists
// the files and folders whose names start with "."; a folder that cannot be read says so
// in the file list; the list follows files that appear or go while it shows the folder.
class FileBrowser final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileBrowser)

public:
    FileBrowser(const Volumes &volumes, MessageBoxes &messageBoxes, QWidget *parent = nullptr);

    // Shows the folder: the drive that holds it (the one with the longest root that is a
    // start of the path), the tree opened down to it, its files.
    void setFolder(const QString &path);
    QString folder() const;

    void setPattern(const QString &pattern);
    QString pattern() const { return m_patterns.join(QLatin1Char(';')); }
    // Lists the current folder's files again.
    void refreshFiles();
    // What the list says of a folder it cannot read.
    static QString unreadableFolderText();

signals:
    void fileClicked(const QString &name);
    void fileActivated(const QString &name);

private:
    void driveChosen(int index);
    int driveIndexFor(const QString &path) const;

    const Volumes &m_volumes;
    MessageBoxes &m_messageBoxes;
    QList<Volumes::Volume> m_drives;
    QStringList m_patterns;
    int m_driveIndex = -1;

    QComboBox *m_driveList = nullptr; // Drive1
    FolderTree *m_folderTree = nullptr; // Dir1
    QListWidget *m_fileList = nullptr; // File1
    QCheckBox *m_showHidden = nullptr; // 显示隐藏文件
    QFileSystemWatcher *m_watcher = nullptr; // the folder the file list shows
};
