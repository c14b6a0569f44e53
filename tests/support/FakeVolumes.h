#pragma once

#include <QSet>

#include "gui/documents/Volumes.h"

// Drives that are folders of the test: the first is "home"; those marked not ready make
// the dialogs say so.
class FakeVolumes final : public Volumes
{
public:
    QList<Volume> list() const override { return m_volumes; }
    bool isReady(const QString &rootPath) const override { return !m_notReady.contains(rootPath); }

    void add(const QString &rootPath, const QString &label = {}) { m_volumes.append({rootPath, label}); }
    void setNotReady(const QString &rootPath) { m_notReady.insert(rootPath); }

private:
    QList<Volume> m_volumes;
    QSet<QString> m_notReady;
};
