#include "gui/shell/SplashWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "core/ProductInfo.h"
#include "core/window/Twips.h"
#include "gui/shell/Artwork.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/UrlOpener.h"

namespace {

constexpr int lastTick = 7;

} // namespace

SplashWindow::SplashWindow(UrlOpener &urlOpener, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_urlOpener(urlOpener)
    , m_picture(Artwork::splashPicture())
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ProductInfo::name());
    // The window is given in pixels and so are the picture and its click areas, whatever
    // the screen's resolution: the areas must stay over the addresses drawn on it.
    // Centred on a screen by centreOn().
    resize(454, 340);
    const Twips designTwips;

    auto *webLink = new ClickableLabel(this);
    webLink->setObjectName(QStringLiteral("Label13"));
    webLink->setToolTip(QStringLiteral("登录音韵星客户服务网站"));
    webLink->setGeometry(designTwips.toPixels(QRect(3645, 3885, 2925, 225)));
    connect(webLink, &ClickableLabel::clicked, this, [this] { m_urlOpener.open(QUrl(ProductInfo::webSite())); });

    auto *mailLink = new ClickableLabel(this);
    mailLink->setObjectName(QStringLiteral("Label2"));
    mailLink->setToolTip(QStringLiteral("写信给作者"));
    mailLink->setGeometry(designTwips.toPixels(QRect(2910, 4230, 3645, 225)));
    connect(mailLink, &ClickableLabel::clicked, this, [this] { m_urlOpener.open(feedbackMailUrl()); });

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &SplashWindow::tick);
    m_timer->start();
}

QUrl SplashWindow::feedbackMailUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(ProductInfo::feedbackMail());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), ProductInfo::feedbackSubject());
    url.setQuery(query);
    return url;
}

void SplashWindow::tick()
{
    ++m_ticks;
    if (m_ticks > lastTick) {
        m_timer->stop();
        close();
    }
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void SplashWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on a link is the link's; anywhere else the window closes at once.
    event->accept();
    close();
}

void SplashWindow::centreOn(const QScreen *screen)
{
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}
