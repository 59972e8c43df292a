// A stamp for the start-up benchmark: with PELMORA_FIRST_PAINT set, the moment the
// program's first frame is on the screen is printed as "first-paint <ns>", in
// nanoseconds of CLOCK_MONOTONIC, the clock the benchmark that started us reads.
#pragma once

class QApplication;

namespace plmr::user {

void reportFirstPaintIfAsked(QApplication& application);

} // namespace plmr::user
