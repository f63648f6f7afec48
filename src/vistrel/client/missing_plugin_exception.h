#pragma once

#include <QString>
#include <stdexcept>

namespace qv {

// Nothing answered a method: no plug-in on the channel, or the plug-in does not implement it.
class MissingPluginException : public std::runtime_error {
public:
    MissingPluginException(const QString& method, const QString& channel);

    const QString& method() const { return method_; }
    const QString& channel() const { return channel_; }

private:
    QString method_;
    QString channel_;
};

} // namespace qv
