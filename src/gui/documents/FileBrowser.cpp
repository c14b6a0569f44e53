/*
 * Puts a drive list, folder tree, file list and hidden-file check box in one grid and keeps them
 * in step. The drives are read once from Volumes at construction. m_driveIndex records the drive
 * shown, and each combo change made from code runs under a QSignalBlocker so it does not re-enter
 * driveChosen. refreshFiles rebuilds the list from the tree's folder and points the watcher at
 * that folder alone, so any change there lists it again.
 */
#include "gui/documents/FileBrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QListWidget>
#include <QSignalBlocker>

#include "gui/documents/FolderTree.h"
#include "gui/shell/MessageBoxes.h"

FileBrowser::FileBrowser(const Volumes &volumes, MessageBoxes &messageBoxes, QWidget *parent)
    : QWidget(parent)
    , m_volumes(volumes)
    , m_messageBoxes(messageBoxes)
    , m_drives(volumes.list())
{
    m_driveList = new QComboBox(this);
    m_driveList->setObjectName(QStringLiteral("Drive1"));
    for (const Volumes::Volume &drive : m_drives) {
        const QString path = QDir::toNativeSeparators(drive.rootPath);
        // A drive with a label shows its native root path followed by the label.
        m_driveList->addItem(drive.label.isEmpty() ? path : QStringLiteral("%1  %2").arg(path, drive.label));
    }
    m_folderTree = new FolderTree(this);
    m_folderTree->setObjectName(QStringLiteral("Dir1"));
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("File1"));
    m_showHidden = new QCheckBox(QStringLiteral("显示隐藏文件"), this);
    m_showHidden->setObjectName(QStringLiteral("showHidden"));
    m_watcher = new QFileSystemWatcher(this);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_driveList, 0, 0);
    layout->addWidget(m_folderTree, 1, 0);
    layout->addWidget(m_fileList, 0, 1, 2, 1);
    layout->addWidget(m_showHidden, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    connect(m_driveList, &QComboBox::currentIndexChanged, this, &FileBrowser::driveChosen);
    connect(m_folderTree, &FolderTree::folderChanged, this, &FileBrowser::refreshFiles);
    connect(m_showHidden, &QCheckBox::toggled, this, [this](bool show) {
        m_folderTree->setShowHidden(show);
        refreshFiles();
    });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileBrowser::refreshFiles);
    connect(m_fileList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit fileClicked(item->text()); });
    connect(m_fileList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { emit fileActivated(item->text()); });
}

int FileBrowser::driveIndexFor(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < m_drives.size(); ++i) {
        const QString root = QDir::cleanPath(m_drives[i].rootPath);
        // A root holds the path when it is equal to it, when the root is "/", or when the path
        // continues below it after a slash. For "/home/ann", both "/" and "/home" hold, and the
        // longer "/home" wins; "/homework" is not held by "/home".
        const bool holds = clean == root || root == QLatin1String("/") || clean.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

void FileBrowser::setFolder(const QString &path)
{
    int index = driveIndexFor(path);
    if (index < 0)
        index = m_drives.isEmpty() ? -1 : 0;
    if (index < 0)
        return;
    {
        const QSignalBlocker blocker(m_driveList);
        m_driveList->setCurrentIndex(index);
    }
    m_driveIndex = index;
    // The tree is re-rooted only on a change of drive, so a move within the same drive keeps its
    // root.
    if (m_folderTree->rootPath() != QDir::cleanPath(m_drives[index].rootPath))
        m_folderTree->setRoot(m_drives[index].rootPath);
    m_folderTree->setFolder(path);
    refreshFiles();
}

QString FileBrowser::folder() const
{
    return m_folderTree->folder();
}

void FileBrowser::driveChosen(int index)
{
    // The current drive chosen again and an index of -1 are also ignored.
    if (index < 0 || index >= m_drives.size() || index == m_driveIndex)
        return;
    const QString root = m_drives[index].rootPath;
    // A drive that is not ready puts the combo back on the shown drive and leaves the tree and
    // list as they were.
    if (!m_volumes.isReady(root)) {
        {
            const QSignalBlocker blocker(m_driveList);
            m_driveList->setCurrentIndex(m_driveIndex);
        }
        m_messageBoxes.show(
            window(), QStringLiteral("错误"),
            QStringLiteral("设备未就绪：%1\n请插入磁盘或选择其他位置。").arg(QDir::toNativeSeparators(root)),
            MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        return;
    }
    m_driveIndex = index;
    m_folderTree->setRoot(root);
    refreshFiles();
}

void FileBrowser::setPattern(const QString &pattern)
{
    // Empty parts are dropped: "*.txt;;*.rtf" gives two patterns, and an empty pattern gives none,
    // which QDir takes as matching every file.
    m_patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    refreshFiles();
}

QString FileBrowser::unreadableFolderText()
{
    return QStringLiteral("（无法读取此文件夹：没有权限）");
}

void FileBrowser::refreshFiles()
{
    m_fileList->clear();
    const QString current = m_folderTree->folder();
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    if (current.isEmpty())
        return;
    const QFileInfo info(current);
    // Listing needs read permission and entering needs execute permission. Without either, the
    // list shows one note that cannot be selected, and the folder is not watched.
    if (info.isDir() && (!info.isReadable() || !info.isExecutable())) {
        // Not an empty folder: one the user may not look into.
        auto *note = new QListWidgetItem(unreadableFolderText(), m_fileList);
        note->setFlags(Qt::NoItemFlags);
        return;
    }
    m_watcher->addPath(current);
    // QDir matches name filters without case unless told otherwise.
    const QDir::Filters filters = QDir::Files | (m_showHidden->isChecked() ? QDir::Hidden : QDir::Filters());
    const QStringList names = QDir(current).entryList(m_patterns, filters, QDir::Name | QDir::IgnoreCase);
    m_fileList->addItems(names);
}
