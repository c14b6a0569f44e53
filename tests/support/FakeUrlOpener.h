#pragma once

#include <QList>
#include <QUrl>

#include "gui/shell/UrlOpener.h"

// Records the addresses instead of opening them.
class FakeUrlOpener final : public UrlOpener
{
public:
    void open(const QUrl &url) override { m_opened.append(url); }
    const QList<QUrl> &opened() const { return m_opened; }

private:
    QList<QUrl> m_opened;
};
