/*
 * Keeps a folder tree under one root that is filled only when needed. Each item stores its full
 * path in one data role and, in another, a flag saying whether its subfolders were read. Expanding
 * an item, whether the user does it or setRoot or setFolder does, lists its subfolders once
 * through listSubfolders. setRoot rebuilds the tree from nothing, and setFolder walks from the
 * root item down by name. m_settingFolder keeps folderChanged quiet while the code moves the
 * current item itself, so only the user's changes are signalled. m_folder follows the current path
 * in both cases.
 */
#include "gui/documents/FolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

namespace {

// Item data roles: the folder's full path, and whether its subfolders have been read.
constexpr int kPathRole = Qt::UserRole;
constexpr int kListedRole = Qt::UserRole + 1;

} // namespace

FolderTree::FolderTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::listSubfolders);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { currentChanged(current); });
}

QTreeWidgetItem *FolderTree::addFolderItem(QTreeWidgetItem *parent, const QString &path, const QString &name)
{
    // setRoot is the only caller that passes a null parent, right after clear(), so the tree has a
    // single top-level item.
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, name);
    item->setData(0, kPathRole, path);
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    // Whether it has subfolders is only looked at when it is opened.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void FolderTree::listSubfolders(QTreeWidgetItem *item)
{
    // setRoot and setFolder list an item and then call setExpanded, which fires itemExpanded. The
    // flag makes that second call return at once.
    if (!item || item->data(0, kListedRole).toBool())
        return;
    item->setData(0, kListedRole, true);
    const QString path = item->data(0, kPathRole).toString();
    const QDir dir(path);
    const QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot | (m_showHidden ? QDir::Hidden : QDir::Filters());
    const QStringList names = dir.entryList(filters, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString &name : names) {
        // Keeps names unique among an item's children, so a child that setFolder already added is
        // not added twice.
        if (!childNamed(item, name))
            addFolderItem(item, dir.filePath(name), name);
    }
    // Until an item is read, it shows an expand arrow whether or not it has subfolders. Once read,
    // a childless item loses the arrow.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem *FolderTree::childNamed(QTreeWidgetItem *item, const QString &name)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == name)
            return item->child(i);
    }
    return nullptr;
}

void FolderTree::setRoot(const QString &rootPath)
{
    m_settingFolder = true;
    clear();
    m_root = QDir::cleanPath(rootPath);
    m_folder = m_root;
    QTreeWidgetItem *root = addFolderItem(nullptr, m_root, QDir::toNativeSeparators(m_root));
    listSubfolders(root);
    root->setExpanded(true);
    setCurrentItem(root);
    m_settingFolder = false;
}

void FolderTree::setFolder(const QString &path)
{
    // The nearest folder that exists, inside the root.
    QString target = QDir::cleanPath(path);
    // The trailing separator makes the prefix test match whole path components only: with root
    // /data, /database stays outside. A root that already ends in '/', such as a drive root, is
    // used as it is.
    const QString rootWithSeparator = m_root.endsWith(QLatin1Char('/')) ? m_root : m_root + QLatin1Char('/');
    if (target != m_root && !target.startsWith(rootWithSeparator))
        target = m_root;
    // Climbs to parent folders until one exists. For example, /data/a/gone/x becomes /data/a when
    // only that exists. The root stops the climb even if it is missing.
    while (target != m_root && !QFileInfo(target).isDir())
        target = QFileInfo(target).path();

    m_settingFolder = true;
    QTreeWidgetItem *item = topLevelItem(0);
    if (!item) {
        m_settingFolder = false;
        return;
    }
    // The names to walk, root first. When the target is the root itself, the relative path is ".",
    // which the loop skips.
    const QStringList parts = QDir(m_root).relativeFilePath(target).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString walked = m_root;
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        listSubfolders(item);
        item->setExpanded(true);
        walked = QDir(walked).filePath(part);
        QTreeWidgetItem *child = childNamed(item, part);
        // A hidden folder is not listed, but may be where the user last was.
        item = child ? child : addFolderItem(item, walked, part);
    }
    listSubfolders(item);
    item->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
    // The path is read from the item rather than from target, so m_folder holds the path as the
    // tree built it.
    m_folder = item->data(0, kPathRole).toString();
    m_settingFolder = false;
}

void FolderTree::setShowHidden(bool show)
{
    if (show == m_showHidden)
        return;
    m_showHidden = show;
    const QString current = m_folder;
    // Rebuilding reads every folder again with the new filter. setFolder then reopens the earlier
    // folder, or its nearest existing ancestor.
    setRoot(m_root);
    setFolder(current);
}

void FolderTree::currentChanged(QTreeWidgetItem *current)
{
    // A null current item, as during clear(), is ignored and m_folder keeps its value.
    if (m_settingFolder || !current)
        return;
    m_folder = current->data(0, kPathRole).toString();
    emit folderChanged(m_folder);
}
