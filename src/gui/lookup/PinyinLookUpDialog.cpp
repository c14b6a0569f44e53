#include "gui/lookup/PinyinLookUpDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/dictionary/Dictionary.h"
#include "core/lookup/ComposeSyllable.h"
#include "core/lookup/SyllableIndex.h"
#include "core/window/Twips.h"
#include "gui/lookup/CharacterReadingsWidget.h"
#include "gui/lookup/ColumnListWidget.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/NamedWidget.h"

namespace {

// A list that fills its frame below the caption. The frames of the initials and the
// finals are designed 1080 twips (72 pixels) wide: with a skin's item padding "零声母"
// needs 46 pixels, two more than the usual margins leave beside the scroll bar, and a
// sideways scroll bar would cover it. Those two lists keep narrow side margins.
enum class Sides { Normal, Narrow };
template <typename List> List *fillFrame(QGroupBox *frame, List *list, Sides sides = Sides::Normal)
{
    auto *layout = new QVBoxLayout(frame);
    const int side = sides == Sides::Narrow ? 2 : 4;
    layout->setContentsMargins(side, 4, side, 4);
    layout->addWidget(list);
    return list;
}

// A list without a selection gives empty text.
QString selectedText(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace

PinyinLookUpDialog::PinyinLookUpDialog(const SyllableIndex &syllables, const Dictionary &dictionary, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_syllables(syllables)
    , m_dictionary(dictionary)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("拼音查字法"));
    setFont(DesignFonts::song(9));

    CharacterReadingsWidget::Design panel;
    panel.readingName = QStringLiteral("Text3");
    panel.characterName = QStringLiteral("Text2");
    panel.frameName = QStringLiteral("Frame5");
    panel.frameCaption = QStringLiteral("多音字");
    panel.listName = QStringLiteral("List4");
    panel.readingPointSize = 18;
    panel.polyphonePlace = CharacterReadingsWidget::PolyphonePlace::Beside;
    m_readings = new CharacterReadingsWidget(dictionary, panel, this);
    buildControls();

    connect(m_initialsList, &QListWidget::itemClicked, this, &PinyinLookUpDialog::composeSyllable);
    connect(m_finalsList, &QListWidget::itemClicked, this, &PinyinLookUpDialog::composeSyllable);
    connect(m_initialsList, &QListWidget::itemActivated, this, &PinyinLookUpDialog::composeSyllable);
    connect(m_finalsList, &QListWidget::itemActivated, this, &PinyinLookUpDialog::composeSyllable);
    // The arrow keys move the selection, and the query with it, as clicks do.
    connect(m_initialsList, &QListWidget::itemSelectionChanged, this, &PinyinLookUpDialog::composeSyllable);
    connect(m_finalsList, &QListWidget::itemSelectionChanged, this, &PinyinLookUpDialog::composeSyllable);
    connect(m_queryBox, &QLineEdit::textChanged, this, &PinyinLookUpDialog::findSyllable);
    connect(m_charactersList, &QListWidget::itemClicked, this, &PinyinLookUpDialog::showCharacter);
    connect(m_charactersList, &QListWidget::itemActivated, this, &PinyinLookUpDialog::showCharacter);
    connect(m_charactersList, &QListWidget::currentItemChanged, this,
            [this](const QListWidgetItem *current) { showCharacter(current); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // Centred on the screen rather than on the window that opens it.
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

PinyinLookUpDialog::~PinyinLookUpDialog() = default;

void PinyinLookUpDialog::buildControls()
{
    // Placed in twips as designed: 6765 × 5610 with the title bar and the borders.
    const Twips twips(logicalDpiY());
    setFixedSize(twips.toPixels(6765 - 120), twips.toPixels(5610 - 450));

    m_prompt = new QLabel(QStringLiteral("请选择声母和韵母："), this);
    m_prompt->setObjectName(QStringLiteral("SkinLabel1"));
    m_prompt->setGeometry(twips.toPixels(QRect(120, 60, 2700, 300)));

    m_initialsFrame = named<QGroupBox>("Frame1", QStringLiteral("声母"), this);
    m_initialsFrame->setGeometry(twips.toPixels(QRect(120, 360, 1080, 4560)));
    m_initialsList = fillFrame(m_initialsFrame, new QListWidget(m_initialsFrame), Sides::Narrow);
    m_initialsList->setObjectName(QStringLiteral("List2"));
    m_initialsList->addItems(syllableInitials());

    m_finalsFrame = named<QGroupBox>("Frame4", QStringLiteral("韵母"), this);
    m_finalsFrame->setGeometry(twips.toPixels(QRect(1290, 360, 1080, 4560)));
    m_finalsList = fillFrame(m_finalsFrame, new QListWidget(m_finalsFrame), Sides::Narrow);
    m_finalsList->setObjectName(QStringLiteral("List3"));
    m_finalsList->addItems(syllableFinals());

    m_queryFrame = named<QGroupBox>("Frame2", QStringLiteral("查询拼音"), this);
    m_queryFrame->setGeometry(twips.toPixels(QRect(2460, 360, 1560, 960)));
    m_queryBox = new QLineEdit(m_queryFrame);
    m_queryBox->setObjectName(QStringLiteral("Text1"));
    m_queryBox->setFont(DesignFonts::song(12));
    m_queryBox->setGeometry(twips.toPixels(QRect(105, 330, 1065, 480)));
    m_notFoundMark = new QLabel(QStringLiteral("×"), m_queryFrame);
    m_notFoundMark->setObjectName(QStringLiteral("Label6"));
    m_notFoundMark->setFont(DesignFonts::song(12));
    m_notFoundMark->setStyleSheet(QStringLiteral("color: red;"));
    m_notFoundMark->setAlignment(Qt::AlignCenter);
    m_notFoundMark->setGeometry(twips.toPixels(QRect(1215, 330, 285, 480)));
    m_notFoundMark->hide();

    m_closeButton = new QPushButton(QStringLiteral("关闭"), this);
    m_closeButton->setObjectName(QStringLiteral("Command1"));
    m_closeButton->setAutoDefault(false);
    m_closeButton->setGeometry(twips.toPixels(QRect(2460, 1740, 1560, 450)));

    m_readings->setGeometry(twips.toPixels(QRect(4140, 120, 2505, 2070)));

    m_charactersFrame = named<QGroupBox>("Frame3", QString(), this);
    m_charactersFrame->setGeometry(twips.toPixels(QRect(2460, 2280, 4185, 2640)));
    m_charactersList = fillFrame(m_charactersFrame, new ColumnListWidget(8, m_charactersFrame));
    m_charactersList->setObjectName(QStringLiteral("List1"));
    m_charactersList->setFont(DesignFonts::song(12));
}

void PinyinLookUpDialog::composeSyllable()
{
    const QString query = ::composeSyllable(selectedText(*m_initialsList), selectedText(*m_finalsList));
    // The list follows every change of the query; an unchanged query lists it already.
    if (m_queryBox->text() != query)
        m_queryBox->setText(query);
}

void PinyinLookUpDialog::findSyllable()
{
    // Exact: "LV" and "lv " name no syllable. A syllable without characters is marked
    // as one that does not exist.
    const QString query = m_queryBox->text();
    const QString characters = m_syllables.charactersOf(query);
    m_charactersList->setCharacters(characters);
    // A hanzi typed in (a Traditional or a rare one too) shows its readings beside.
    const bool oneCharacter = query.size() == 1 || (query.size() == 2 && query[0].isHighSurrogate());
    const bool hanzi = oneCharacter && query[0].unicode() >= 0x2E80 && m_dictionary.lookUpReading(QStringView(query));
    if (hanzi)
        m_readings->showCharacter(query);
    m_notFoundMark->setVisible(!query.isEmpty() && characters.isEmpty() && !hanzi);
}

void PinyinLookUpDialog::showCharacter(const QListWidgetItem *item)
{
    if (item && !item->text().isEmpty())
        m_readings->showCharacter(QStringView(item->text()).first(1));
}
