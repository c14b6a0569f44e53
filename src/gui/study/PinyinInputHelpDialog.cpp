/*
 * Builds the help dialog that explains typing pinyin with tone digits. Two group boxes side by
 * side each hold three word-wrapped step labels. Introductory labels sit above them, two notes
 * below, and a centred close button comes last. The two helpers in the anonymous namespace create
 * named labels and stack them into a frame. The constructor then fixes the dialog at its design
 * size, or at the size its contents need if that is larger, and centres it on its screen. Both the
 * close button and the title-bar close box end the dialog with the Rejected result.
 */
#include "gui/study/PinyinInputHelpDialog.h"

#include <array>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/window/Twips.h"
#include "gui/shell/NamedWidget.h"

namespace {

QLabel *newLabel(const char *name, const QString &text, QWidget *parent)
{
    // Word wrap lets the long Chinese sentences break inside the fixed width instead of widening
    // the dialog.
    auto *label = named<QLabel>(name, text, parent);
    label->setWordWrap(true);
    return label;
}

// A frame of three steps, one label each.
QGroupBox *newWayFrame(const char *name, const QString &caption, const std::array<QLabel *, 3> &steps, QWidget *parent)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(frame);
    for (QLabel *step : steps) {
        step->setParent(frame);
        layout->addWidget(step);
    }
    // The stretch keeps the steps at the top of their frame when the other frame's text wraps onto
    // more lines and makes both frames taller.
    layout->addStretch();
    return frame;
}

} // namespace

PinyinInputHelpDialog::PinyinInputHelpDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("拼音输入帮助"));
    // Fixed border, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    // The quotation marks around pi and pin are ASCII, as the window has always shown them;
    // all others are Chinese.
    const QString thirdStep = QStringLiteral("③ 输入拼音和标注后，音韵星会自动将它转化为带声调的拼音：“pīn”。");
    // thirdStep is shared text only; each frame gets its own label for it, because a widget can
    // sit in one frame at a time.
    auto *firstWay =
        newWayFrame("Frame1", QStringLiteral("第一种"),
                    {newLabel("SkinLabel3", QStringLiteral("① 输入不带声调的拼音，此处输入\"pi\";"), this),
                     newLabel("SkinLabel5",
                              QStringLiteral("② 在需要声调的位置输入声调标注，此处在i后面输入“1”，即为“pi1n”；"), this),
                     newLabel("SkinLabel7", thirdStep, this)},
                    this);
    auto *secondWay = newWayFrame(
        "Frame2", QStringLiteral("第二种"),
        {newLabel("SkinLabel8", QStringLiteral("① 输入不带声调的拼音，此处输入\"pin\";"), this),
         newLabel("SkinLabel9", QStringLiteral("② 在拼音的结尾处输入声调标注，此处在n后面输入“1”，即为“pin1”；"), this),
         newLabel("SkinLabel10", thirdStep, this)},
        this);
    auto *ways = new QHBoxLayout;
    ways->addWidget(firstWay);
    ways->addWidget(secondWay);

    auto *closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("Command1"));
    // reject() ends the dialog with the Rejected result, so a modal exec() returns as it does for
    // the title-bar close box.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(newLabel(
        "SkinLabel1",
        QStringLiteral(
            "    利用音韵星可以很方便地输入拼音，只要你输入拼音标注，音韵星会自动转变为带有声调的真正的拼音。"),
        this));
    layout->addWidget(
        newLabel("SkinLabel2", QStringLiteral("    下面以输入“拼”的拼音为例谈如何在音韵星中输入“pīn”："), this));
    layout->addLayout(ways);
    layout->addWidget(newLabel("SkinLabel4", QStringLiteral("说明1：ü用v代替，如率（lv)。"), this));
    layout->addWidget(newLabel("SkinLabel6",
                               QStringLiteral("说明2：声调输入时，阴平（第一声）输入“1”，阳平（第二声）输入“2”，上声（"
                                              "第三声）输入“3”，去声（第四声）输入“4”，轻声输入“0”或不输入。"),
                               this));
    layout->addWidget(closeButton, 0, Qt::AlignHCenter);

    // About 8430 x 4635 twips, larger only when the fonts need it; centred on the screen.
    const Twips twips(logicalDpiY());
    // The design size in twips, converted to pixels at the widget's vertical logical DPI.
    const QSize design(twips.toPixels(8430), twips.toPixels(4635));
    // The minimum width is set before the layout is activated, so the size hint is worked out with
    // the labels wrapped at the design width.
    setMinimumWidth(design.width());
    layout->activate();
    // Each dimension takes the larger of hint and design: a hint of 500 x 320 against a design of
    // 562 x 309 gives 562 x 320. Fixing the size means the dialog cannot be resized.
    setFixedSize(sizeHint().expandedTo(design));
    // Without a screen the dialog stays where it is. Otherwise it moves so that its centre, half
    // its size from its top-left corner, lands on the centre of the available area.
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}
