#pragma once

#include "widgets/background/image_file_picker.h"

namespace qv::test {

// Answers the path it is told (nullopt: the user cancelled) and counts the times it was asked.
class FakeImageFilePicker : public ImageFilePicker {
public:
    std::optional<QString> answer;
    int asked = 0;
    QCoro::Task<std::optional<QString>> pickImage() override {
        ++asked;
        co_return answer;
    }
};

} // namespace qv::test
