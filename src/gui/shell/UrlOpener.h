#pragma once

class QUrl;

// Hands a web or mail address to the system's default handler. Nobody waits for the
// handler or looks at the result: a link that cannot be opened is ignored.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl &url) = 0;
};
