// Message boxes, and what the test seams do with them.
#pragma once

#include "plmr_testing/user.h"

namespace plmr::user {

void recordMessageBoxes(std::function<int(const plmr::testing::MessageBoxCall&)> answer);
void stopRecordingMessageBoxes();
std::vector<plmr::testing::MessageBoxCall>& recordedCalls();
bool endMessageBox(int id);

} // namespace plmr::user
