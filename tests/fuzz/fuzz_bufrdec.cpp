// Fuzz target: decoding, walking and freeing arbitrary bytes must end in a
// status, never in a crash, a hang or an access outside a buffer.
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <vector>

#include "bufr.h"

namespace {

int sum_values(double* value, int n, char* cval, int cvallen, DescriptorItem*, int, void* pother) {
    double* acc = static_cast<double*>(pother);
    for (int i = 0; i < n; ++i) *acc += value[i];
    for (int i = 0; i < cvallen; ++i) *acc += static_cast<unsigned char>(cval[i]);
    return 0;
}

bool init() {
    bufr_init(VORENK_SOURCE_DIR);
    mkdir("/tmp/vorenk-fuzz-log", 0755);
    set_log_path("/tmp/vorenk-fuzz-log/BUFR_");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = init();
    (void)ready;
    if (size > (1u << 24)) return 0;
    // A copy of exactly the input size, so that any over-read is caught.
    std::vector<unsigned char> buf(data, data + size);
    double acc = 0;

    BufrMessage msg;
    if (bufrdec(buf.data(), static_cast<int>(buf.size()), &msg) >= -5) {
        process_bufrsec4(&msg.sec4, &msg.sec3, sum_values, &acc);
    }
    free_bufrmsg(&msg);
    free_bufrmsg(&msg);

    BufrMessage* msgs = nullptr;
    int* errs = nullptr;
    int n = bufrdecs(buf.data(), static_cast<int>(buf.size()), &msgs, &errs);
    for (int i = 0; i < n && msgs != nullptr && errs != nullptr; ++i) {
        if (errs[i] >= -5) process_bufrsec4(&msgs[i].sec4, &msgs[i].sec3, sum_values, &acc);
    }
    // After a failed scan the arrays stay, zeroed past what was filled, sized
    // by the number of messages the buffer holds.
    if (msgs != nullptr) {
        free_bufrmsgs(msgs, errs, n >= 0 ? n : bufrmsg_num(buf.data(), static_cast<int>(buf.size())));
    }
    return 0;
}
