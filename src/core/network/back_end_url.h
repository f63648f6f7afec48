#pragma once

#include <QString>

#include <optional>

namespace qv {

// Every back-end and hub URL comes from here: the stored address, trimmed, with "https://" put
// before it unless it names its scheme (http or https), then the path. A "/" that ends the address
// is dropped when the path brings its own, so "https://h/" and "/x" give "https://h/x". An empty
// address gives none: the client is not configured.
std::optional<QString> backEndUrl(const QString& address, const QString& path);
// The same as text; without an address a URL with no host ("https://" and the path), which every
// request fails on as an unusable URL.
QString backEndUrlText(const QString& address, const QString& path);

} // namespace qv
