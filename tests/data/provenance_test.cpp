// The shipped refrigerant tables as the program holds them: each one's bytes are those of its
// file in data/refrigerants and have the SHA-256 that the provenance file gives for it, and
// the provenance lists every table the program holds, in its order.
#include "data/shipped_tables.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace coil {
namespace {

const std::string folder = std::string(COIL_SOURCE_DIR) + "/data/refrigerants/";

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Row {
    std::string file, name, sha256;
};

std::vector<Row> provenance_rows() {
    std::ifstream in(folder + "PROVENANCE.md");
    const std::regex row(R"(^\| `([^`]+\.csv)` \| ([^|]+) \| [^|]+ \| ([0-9a-f]{64}) \|$)");
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_match(line, match, row)) rows.push_back({match[1], match[2], match[3]});
    }
    return rows;
}

TEST(ShippedTableBytes, MatchTheirFilesAndTheProvenanceChecksums) {
    const std::vector<Row> rows = provenance_rows();
    ASSERT_EQ(rows.size(), shipped_tables().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ShippedTable& table = shipped_tables()[i];
        EXPECT_EQ(table.file, rows[i].file);
        EXPECT_EQ(table.name, rows[i].name);
        const QByteArray digest = QCryptographicHash::hash(
            QByteArrayView(table.bytes.data(), static_cast<qsizetype>(table.bytes.size())),
            QCryptographicHash::Sha256);
        EXPECT_EQ(digest.toHex().toStdString(), rows[i].sha256) << table.file;
        EXPECT_TRUE(table.bytes == file_bytes(folder + rows[i].file)) << table.file;
    }
}

} // namespace
} // namespace coil
