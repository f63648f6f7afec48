// The equipment records on the UI thread: reading a by-room reply of 10,000 equipment, each with one
// electrical and one mechanical row, and one of 600 equipment each with a 40 KB picture (about 25 MB of
// text). Besides the time, "peak_MB" is the rise of the process's peak resident memory during one read.

#include "core/json/json.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace qv;
using bench::resetPeak;
using bench::statusKilobytes;

ordered_json equipmentBenchRow(int id, int imageBytes) {
    // One arg() call fills every %1: id 7 gives ID 7, the name "Evaporator fan 7" and the serial
    // "FL-EF-7".
    ordered_json row = json::parse(QStringLiteral(
        R"({"ID":%1,"LocationID":2,"LocationName":"Cold Storage","RoomID":4,"RoomName":"Blast Freezer",)"
        R"("Name":"Evaporator fan %1","Description":"Circulates air over the coil","Brand":"Frostline",)"
        R"("Manufacturer":"Frostline Refrigeration","Serial":"FL-EF-%1","Model":"EF-36",)"
        R"("CreatedDate":"2024-05-01T08:00:00.123","CreatedBy":"mlee","ImageThumbURL":"https://h/Images/f.jpg"})")
                                       .arg(id));
    // The specification is an array holding one object, and its own id equals that of the
    // equipment.
    row["ElectricalSpecification"] = ordered_json::array({json::parse(QStringLiteral(
        R"({"id":%1,"equipment_id":%1,"voltage_vac":208,"phase":3,"frequency_hz":60,"full_load_amps":4.6,)"
        R"("startup_load_amps":13.8,"power_kw":1.1,"power_hp":1.5,"plug_type":"Hardwired","vfd_installed":false})")
                                                                     .arg(id))});
    row["MechanicalSpecification"] = ordered_json::array({json::parse(QStringLiteral(
        R"({"id":%1,"equipment_id":%1,"rpm":1725,"max_psi":0,"cfm_required":2.0e3,"static_weight":38,)"
        R"("dynamic_load":45,"capacity_throughput":1200.0,"unit_of_measure":"cfm"})")
                                                                     .arg(id))});
    // With imageBytes 0 the array stays empty, but the row still carries the ImageList key.
    ordered_json images = ordered_json::array();
    if (imageBytes > 0) {
        // The first arg() pads the id with zeros to 12 digits for the end of the UUID, so 7
        // becomes 000000000007; the second puts the plain id in %2.
        ordered_json image = json::parse(QStringLiteral(
            R"({"UUID":"7d3c1f0e-4b1a-4c55-9d7e-%1","ID":%2,"FileName":"front.jpg","FileType":"jpeg",)"
            R"("Description":"Front","DateCreated":"2025-03-14","UploadedBy":"mlee","Sequence":1,"ImageThumbURL":null})")
                                             .arg(id, 12, 10, QLatin1Char('0'))
                                             .arg(id));
        // For 40 * 1024 bytes this is 40,960 letters, which JSON writes without escapes, so the
        // size in the reply is the size asked for.
        image["FileData"] = std::string(imageBytes, 'A');
        images.push_back(std::move(image));
    }
    row["ImageList"] = std::move(images);
    return row;
}

std::string equipmentBenchReply(int rows, int imageBytes) {
    ordered_json list = ordered_json::array();
    // Ids start at 1 and are unique within the reply.
    for (int i = 1; i <= rows; ++i) {
        list.push_back(equipmentBenchRow(i, imageBytes));
    }
    return json::writeCompact(list);
}

void BM_EquipmentReplyRead(benchmark::State& state) {
    const int rows = int(state.range(0));
    const int imageBytes = int(state.range(1));
    const std::string reply = equipmentBenchReply(rows, imageBytes);
    double peakMb = 0;
    for (auto _ : state) {
        // The peak is reset before the resident size is read, so the high mark taken after the
        // read belongs to this pass and is compared with its own starting point.
        resetPeak();
        const qint64 before = statusKilobytes("VmRSS:");
        // The parsed document is a temporary that lives until fromJsonList returns, so the peak
        // covers the document and the records made from it together.
        const QList<EmEquipmentModel> read = EmEquipmentModel::fromJsonList(json::parse(reply));
        benchmark::DoNotOptimize(read.size());
        // Both figures are in kilobytes, hence the division by 1024. The largest rise is kept,
        // since a later pass can reuse memory the process already holds and show a smaller one.
        peakMb = std::max(peakMb, double(statusKilobytes("VmHWM:") - before) / 1024.0);
    }
    state.counters["reply_MB"] = double(reply.size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peakMb;
}
// Each pair is the number of equipment and the picture bytes for each: many small rows, then few
// rows with large texts.
BENCHMARK(BM_EquipmentReplyRead)
    ->Args({10'000, 0})
    ->Args({600, 40 * 1024})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
