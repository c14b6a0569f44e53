#pragma once

class QUrl;

// Hands a web or mail address, or a file, to the system's default handler. Nobody waits
// for the handler; the result says only whether one was found and started (false: no
// program is registered for the address or the file's type).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};
