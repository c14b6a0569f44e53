#pragma once

#include <optional>

#include "core/update/VersionFile.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestSigner.h"

// Serves a file of the update with its signature beside it, made with the signer's key
// for the version the file names (a version file) or 2.3 (a package).
inline void routeSigned(ScriptedHttpServer &server, const TestSigner &signer, const QString &path,
                        const ScriptedHttpServer::Response &response)
{
    server.route(path, response);
    const QString file = path.section(QLatin1Char('/'), -1);
    const std::optional<VersionLine> line = VersionFile::parse(response.body);
    const QString version = file.endsWith(u".txt") && line ? line->version : QStringLiteral("2.3");
    server.route(path + QStringLiteral(".minisig"), ScriptedHttpServer::ok(signer.signRelease(response.body, file, version)));
}
