/*
 * Builds the radical look-up as two frames on the same rectangle, with only one of them shown, and
 * the back and close buttons below. Choosing a stroke group in the box refills the radical list
 * from RadicalGroups. A click on a radical maps its item text through RadicalGroups::radicalOf,
 * asks RadicalIndex for its characters and swaps in step two. There a click on a character shows
 * it in the readings panel. Going back only swaps the frames, so both lists and the panel keep
 * what they show. All geometry is in twips, converted at the dialog's vertical logical DPI.
 */
#include "gui/lookup/RadicalLookUpDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/lookup/RadicalGroups.h"
#include "core/lookup/RadicalIndex.h"
#include "core/window/Twips.h"
#include "gui/lookup/CharacterReadingsWidget.h"
#include "gui/lookup/ColumnListWidget.h"
#include "gui/shell/DesignFonts.h"

namespace {

QLabel *newLabel(const char *name, const QString &text, const QRect &where, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(where);
    return label;
}

} // namespace

// The Dictionary is not kept here; only the readings panel built in buildStepTwo holds it, so it
// must outlive the dialog.
RadicalLookUpDialog::RadicalLookUpDialog(const RadicalIndex &radicals, const Dictionary &dictionary, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_radicals(radicals)
{
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("部首查字法"));
    setFont(DesignFonts::song(9));
    // Placed in twips as designed: 5520 × 4845 with the title bar and the borders.
    const Twips twips(logicalDpiY());
    // Taking off 120 twips of borders and 450 of title bar leaves a client area of 5400 × 4395
    // twips.
    setFixedSize(twips.toPixels(5520 - 120), twips.toPixels(4845 - 450));

    // Both steps must be built before the connects below, which use their lists and the box.
    buildStepOne();
    buildStepTwo(dictionary);

    m_backButton = new QPushButton(QStringLiteral("<<上一步"), this);
    m_backButton->setObjectName(QStringLiteral("syb"));
    m_backButton->setAutoDefault(false);
    m_backButton->setGeometry(twips.toPixels(QRect(90, 3930, 1275, 405)));
    // The back button is hidden in step one; showRadicalCharacters shows it and backToStepOne
    // hides it again.
    m_backButton->hide();
    m_closeButton = new QPushButton(QStringLiteral("关闭"), this);
    m_closeButton->setObjectName(QStringLiteral("Command1"));
    m_closeButton->setAutoDefault(false);
    m_closeButton->setGeometry(twips.toPixels(QRect(4035, 3930, 1275, 405)));

    // This is connected after buildStepOne has set the index to -1, so building the dialog fills
    // no group.
    connect(m_groupBox, &QComboBox::currentIndexChanged, this, &RadicalLookUpDialog::fillRadicalGroup);
    connect(m_radicalList, &QListWidget::itemClicked, this, &RadicalLookUpDialog::showRadicalCharacters);
    connect(m_radicalList, &QListWidget::itemActivated, this, &RadicalLookUpDialog::showRadicalCharacters);
    // itemActivated lets the keyboard choose a character as a click does.
    connect(m_charactersList, &QListWidget::itemClicked, this, &RadicalLookUpDialog::showCharacter);
    connect(m_charactersList, &QListWidget::itemActivated, this, &RadicalLookUpDialog::showCharacter);
    connect(m_backButton, &QPushButton::clicked, this, &RadicalLookUpDialog::backToStepOne);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // Centred on the screen rather than on the window that opens it.
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

RadicalLookUpDialog::~RadicalLookUpDialog() = default;

void RadicalLookUpDialog::buildStepOne()
{
    const Twips twips(logicalDpiY());
    m_stepOne = new QGroupBox(QStringLiteral("第一步"), this);
    m_stepOne->setObjectName(QStringLiteral("Frame1"));
    // This is the same rectangle as step two's frame, so the two frames swap in place.
    m_stepOne->setGeometry(twips.toPixels(QRect(90, 30, 5220, 3840)));
    m_radicalPrompt = newLabel("SkinLabel1", QStringLiteral("请单击欲查询的部首："),
                               twips.toPixels(QRect(120, 270, 2100, 300)), m_stepOne);
    m_groupLabel =
        newLabel("SkinLabel2", QStringLiteral("部首笔画数："), twips.toPixels(QRect(2340, 270, 1140, 300)), m_stepOne);

    m_groupBox = new QComboBox(m_stepOne);
    m_groupBox->setObjectName(QStringLiteral("Combo1"));
    m_groupBox->setFont(DesignFonts::song(10.5));
    m_groupBox->setGeometry(twips.toPixels(QRect(3480, 210, 1620, 360)));
    // The box's index i stands for RadicalGroups::groups()[i]; fillRadicalGroup relies on that
    // order.
    for (const RadicalGroup &group : RadicalGroups::groups())
        m_groupBox->addItem(group.name);
    // "显示全部" is the box's text until a group is chosen, not one of its items.
    m_groupBox->setPlaceholderText(QStringLiteral("显示全部"));
    // With no current item the placeholder shows, and the list holds the opening items, which
    // belong to no group.
    m_groupBox->setCurrentIndex(-1);

    // The opening column count holds until a group is chosen; fillRadicalGroup then sets the count
    // for that group's size.
    m_radicalList = new ColumnListWidget(RadicalGroups::kOpeningColumns, m_stepOne);
    m_radicalList->setObjectName(QStringLiteral("List1"));
    m_radicalList->setFont(DesignFonts::song(12));
    m_radicalList->setGeometry(twips.toPixels(QRect(120, 600, 4980, 3180)));
    // A long entry is cut at the column's edge rather than shortened with an ellipsis; its tool
    // tip shows it whole.
    m_radicalList->setTextElideMode(Qt::ElideNone);
    setRadicalItems(RadicalGroups::openingItems());
}

void RadicalLookUpDialog::buildStepTwo(const Dictionary &dictionary)
{
    const Twips twips(logicalDpiY());
    m_stepTwo = new QGroupBox(QStringLiteral("第二步"), this);
    m_stepTwo->setObjectName(QStringLiteral("Frame2"));
    m_stepTwo->setGeometry(twips.toPixels(QRect(90, 30, 5220, 3840)));
    m_characterPrompt =
        newLabel("SkinLabel3", QStringLiteral("请选择汉字："), twips.toPixels(QRect(120, 270, 1500, 300)), m_stepTwo);

    m_charactersList = new ColumnListWidget(7, m_stepTwo);
    m_charactersList->setObjectName(QStringLiteral("List2"));
    m_charactersList->setFont(DesignFonts::song(12));
    m_charactersList->setGeometry(twips.toPixels(QRect(120, 600, 3345, 3180)));

    CharacterReadingsWidget::Design panel;
    panel.readingName = QStringLiteral("label6");
    panel.characterName = QStringLiteral("label5");
    panel.frameName = QStringLiteral("Frame3");
    panel.frameCaption = QStringLiteral("多音字读音");
    panel.listName = QStringLiteral("List3");
    panel.readingPointSize = 15.75;
    panel.polyphonePlace = CharacterReadingsWidget::PolyphonePlace::Below;
    // The panel is a child of step two's frame, so it hides and shows with that frame.
    m_readings = new CharacterReadingsWidget(dictionary, panel, m_stepTwo);
    m_readings->setGeometry(twips.toPixels(QRect(3585, 210, 1515, 3570)));
    // Step two stays hidden until a radical is clicked.
    m_stepTwo->hide();
}

void RadicalLookUpDialog::fillRadicalGroup(int group)
{
    // The range check also covers -1, which the box reports when it has no current item.
    if (group < 0 || group >= RadicalGroups::groups().size())
        return;
    const QStringList &items = RadicalGroups::groups().at(group).items;
    setRadicalItems(items);
    // setColumns returns early when the group needs the same count as before.
    m_radicalList->setColumns(RadicalGroups::columnsFor(items.size()));
}

void RadicalLookUpDialog::setRadicalItems(const QStringList &items)
{
    // A column is about four characters wide: "母(见毋（母）)" is cut at its edge, so its
    // tool tip shows it whole.
    m_radicalList->clear();
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text, m_radicalList);
        // A one-unit text already shows whole in its column and gets no tool tip.
        if (text.size() > 1)
            item->setToolTip(text);
    }
}

void RadicalLookUpDialog::showRadicalCharacters(const QListWidgetItem *item)
{
    if (!item || item->text().isEmpty())
        return;
    // The group box and the radical list are left as they are, so going back finds them unchanged.
    m_stepOne->hide();
    m_stepTwo->show();
    m_backButton->show();
    // A radical without an entry, or without characters, leaves the list empty rather
    // than under the previous radical's characters.
    m_charactersList->setCharacters(m_radicals.charactersOf(RadicalGroups::radicalOf(item->text())));
}

void RadicalLookUpDialog::showCharacter(const QListWidgetItem *item)
{
    // An empty item text is skipped, because first(1) needs at least one unit.
    if (item && !item->text().isEmpty())
        m_readings->showCharacter(QStringView(item->text()).first(1));
}

void RadicalLookUpDialog::backToStepOne()
{
    // Step two's characters and readings stay until the next radical click replaces the character
    // list.
    m_stepOne->show();
    m_stepTwo->hide();
    m_backButton->hide();
}
