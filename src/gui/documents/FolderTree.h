#pragma once

#include <QTreeWidget>

// The folder tree Dir1: a drive's root with the folders down to the current one opened,
// each showing its subfolders; other folders open when the user expands them. Listing is
// done when a folder is opened, never for the whole drive.
class FolderTree final : public QTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderTree)

public:
    explicit FolderTree(QWidget *parent = nullptr);

    // Shows the drive's root alone, current.
    void setRoot(const QString &rootPath);
    // Opens the folders from the root down to the folder and makes it current. A folder
    // outside the root, or one that is gone, is replaced by the nearest folder that exists
    // (the root at worst). Emits nothing.
    void setFolder(const QString &path);
    QString folder() const { return m_folder; }
    QString rootPath() const { return m_root; }
    // Whether folders whose names start with "." are listed; listed again at once.
    void setShowHidden(bool show);
    bool showsHidden() const { return m_showHidden; }

signals:
    // The user made another folder current.
    void folderChanged(const QString &path);

private:
    QTreeWidgetItem *addFolderItem(QTreeWidgetItem *parent, const QString &path, const QString &name);
    void listSubfolders(QTreeWidgetItem *item);
    QTreeWidgetItem *childNamed(QTreeWidgetItem *item, const QString &name);
    void currentChanged(QTreeWidgetItem *current);

    QString m_root;
    QString m_folder;
    bool m_settingFolder = false;
    bool m_showHidden = false;
};
