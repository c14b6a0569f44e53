#pragma once

#include <QList>
#include <QUrl>

#include "gui/shell/UrlOpener.h"

// Records the addresses instead of opening them; says a program took each unless told
// that none is registered.
class FakeUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl &url) override
    {
        m_opened.append(url);
        return m_handled;
    }
    const QList<QUrl> &opened() const { return m_opened; }
    void setHandled(bool handled) { m_handled = handled; }

private:
    QList<QUrl> m_opened;
    bool m_handled = true;
};
