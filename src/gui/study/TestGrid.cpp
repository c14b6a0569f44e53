/*
 * Builds and drives the 20-slot answer grid. The constructor gives each slot a cell holding a
 * reading label, an answer box with tone-digit entry attached, a mark label and a character label.
 * It also installs the grid as key filter on every answer box. showGroup and showGrades switch all
 * slots between the answering view and the graded view, and answers() reads the boxes back in slot
 * order. Enter and Ctrl+Enter in a box are caught by eventFilter and become focus moves or the
 * groupAnswered and endRequested signals, which the owning page acts on. The picture sits outside
 * the layout, is placed by hand over the frame's middle, and is placed again on every resize.
 */
#include "gui/study/TestGrid.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/shell/Artwork.h"
#include "gui/shell/DesignFonts.h"
#include "gui/study/ToneDigitEntry.h"

namespace {

QLabel *newSlotLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // A hidden reading or mark keeps its place, so that the grid never moves.
    QSizePolicy keepPlace = label->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    label->setSizePolicy(keepPlace);
    return label;
}

} // namespace

TestGrid::TestGrid(const ToneDigitRule &toneRule, QWidget *parent)
    : QGroupBox(QStringLiteral("测试题目"), parent)
    , m_toneDigits(new ToneDigitEntry(toneRule, this))
{
    setObjectName(QStringLiteral("Frame11"));
    auto *grid = new QGridLayout(this);
    // Cells fill row by row, five to a row: slot 13 goes to row 2, column 3.
    for (int i = 0; i < kTestGroupSize; ++i) {
        auto *cell = new QWidget(this);
        Slot &slot = m_slots[static_cast<std::size_t>(i)];
        slot.reading = newSlotLabel(QStringLiteral("Label7_%1").arg(i), cell);
        // Several readings ("shànɡ/shǎnɡ") take a smaller font rather than widen the grid.
        QSizePolicy fixedColumn = slot.reading->sizePolicy();
        fixedColumn.setHorizontalPolicy(QSizePolicy::Ignored);
        slot.reading->setSizePolicy(fixedColumn);
        slot.reading->hide();
        slot.answer = new QLineEdit(cell);
        slot.answer->setObjectName(QStringLiteral("Text6_%1").arg(i));
        slot.answer->setAlignment(Qt::AlignCenter);
        slot.answer->setFont(DesignFonts::song(12));
        m_toneDigits->attachTo(*slot.answer);
        slot.mark = newSlotLabel(QStringLiteral("Label11_%1").arg(i), cell);
        // showGroup empties the mark, and an empty label would be almost zero wide. The minimum
        // keeps room for a cross plus 4 pixels, so the column does not shift when marks appear.
        slot.mark->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("×")) + 4);
        slot.mark->hide();
        slot.character = newSlotLabel(QStringLiteral("Label5_%1").arg(i), cell);
        slot.character->setFont(DesignFonts::song(14));

        auto *cellLayout = new QGridLayout(cell);
        cellLayout->setContentsMargins(2, 2, 2, 2);
        cellLayout->setVerticalSpacing(2);
        cellLayout->addWidget(slot.reading, 0, 0);
        cellLayout->addWidget(slot.answer, 1, 0);
        cellLayout->addWidget(slot.mark, 1, 1);
        cellLayout->addWidget(slot.character, 2, 0);
        grid->addWidget(cell, i / 5, i % 5);

        // The grid sees each key press in this box before the box does, which is how Enter is
        // intercepted.
        slot.answer->installEventFilter(this);
    }

    // The picture is added to no layout. placePicture sets its geometry and raises it above the
    // cells.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setPixmap(Artwork::icon(QStringLiteral("page-test")).pixmap(128, 128));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAutoFillBackground(true);
    placePicture();
}

TestAnswers TestGrid::answers() const
{
    TestAnswers answers;
    // Index i of the answers matches index i of the group's characters.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        answers[i] = m_slots[i].answer->text();
    return answers;
}

void TestGrid::showGroup(const TestGroup &group)
{
    // Once a group is shown the picture stays hidden; nothing in this class shows it again.
    m_picture->hide();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Slot &slot = m_slots[i];
        slot.reading->clear();
        slot.reading->hide();
        slot.mark->clear();
        slot.mark->hide();
        slot.answer->clear();
        slot.answer->show();
        slot.character->setText(QString(group.characters[i]));
        slot.character->show();
    }
}

void TestGrid::showGrades(const GroupGrade &grade)
{
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Slot &slot = m_slots[i];
        const SlotGrade &graded = grade.grades[i];
        slot.reading->setText(graded.reading);
        slot.reading->setToolTip(graded.reading);
        QFont font = this->font();
        const int room = slot.answer->width();
        // The font shrinks in half-point steps from the frame's font until the reading fits the
        // answer box's width or reaches 6 points. For example, 9 points becomes 8.5, then 8, and
        // so on. A reading still too wide stays readable in full in the tooltip.
        while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(graded.reading) > room)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        slot.reading->setFont(font);
        // An ungraded slot shows no mark; a graded one shows √ when right and × when wrong.
        slot.mark->setText(!graded.graded ? QString() : graded.right ? QStringLiteral("√") : QStringLiteral("×"));
        // Only graded slots have their answer rewritten; an ungraded slot keeps what was typed.
        if (graded.graded)
            slot.answer->setText(graded.answer);
        slot.reading->show();
        slot.mark->show();
    }
}

void TestGrid::focusFirstAnswer()
{
    m_slots.front().answer->setFocus();
}

bool TestGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Both the main Return key and the keypad Enter count.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (int i = 0; i < kTestGroupSize; ++i) {
                if (m_slots[static_cast<std::size_t>(i)].answer == watched) {
                    enterPressed(i, key->modifiers());
                    // Returning true consumes the key, so the answer box never receives this Enter
                    // itself.
                    return true;
                }
            }
        }
    }
    // Every other event and key passes on to the base class unchanged.
    return QGroupBox::eventFilter(watched, event);
}

void TestGrid::enterPressed(int slot, Qt::KeyboardModifiers modifiers)
{
    // Ctrl is checked first, so Ctrl+Enter asks to end from any box, even the 20th with every box
    // answered.
    if (modifiers & Qt::ControlModifier) {
        emit endRequested();
        return;
    }
    // Enter goes on to the next box; the 20th leads back to the first, unless every box
    // is answered: then the group is done.
    if (slot == kTestGroupSize - 1 && !TestGrading::hasEmptyAnswer(answers())) {
        emit groupAnswered();
        return;
    }
    // The wrap to the first box: Enter in slot 19 with slot 4 still empty moves focus to (19 + 1)
    // % 20 = 0.
    m_slots[static_cast<std::size_t>((slot + 1) % kTestGroupSize)].answer->setFocus();
}

void TestGrid::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, so contentsRect() already has the new size.
    QGroupBox::resizeEvent(event);
    placePicture();
}

void TestGrid::placePicture()
{
    // Over the middle of the frame: half its width, two thirds of its height.
    const QRect area = contentsRect();
    // For a contents area of 500 x 400 the picture gets 250 x 266, centred in the area.
    QRect middle(0, 0, area.width() / 2, area.height() * 2 / 3);
    middle.moveCenter(area.center());
    m_picture->setGeometry(middle);
    // Raising keeps the picture painted above the cells, which are its earlier siblings.
    m_picture->raise();
}
