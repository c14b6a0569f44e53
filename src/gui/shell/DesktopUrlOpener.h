#pragma once

#include "gui/shell/UrlOpener.h"

// Opens addresses with QDesktopServices.
class DesktopUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};
