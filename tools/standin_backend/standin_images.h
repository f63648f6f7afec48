#pragma once

#include "standin_backend/recorded_request.h"
#include "standin_backend/standin_reply.h"

#include <QString>
#include <optional>

namespace qv::standin {

// Pictures by GET under "/Images/", as the back end serves them, read from one folder. Only a
// plain file name in that folder is served: no sub-folders, no "..", nothing hidden.
class StandinImages {
public:
    explicit StandinImages(QString folder);

    // The picture, 404 for a name the folder lacks, nullopt for a request outside "/Images/".
    std::optional<StandinReply> answer(const RecordedRequest& request) const;

    // A picture reply with the content type of the name's suffix, for scripted replies in tests.
    static StandinReply picture(const QByteArray& bytes, const QString& name);

private:
    QString folder_;
};

} // namespace qv::standin
