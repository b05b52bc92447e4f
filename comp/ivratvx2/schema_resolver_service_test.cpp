// The schema resolver over the embedded table and over small tables of the test's own: names
// found byte for byte only, the zlib streams with their exact sizes and the authored schema
// texts inside them, the labels and the names of the root and second schema.
#include "comp/ivratvx2/schema_resolver_service.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "comp/ivratvx2/plugin_entry.h"
#include "comp/ivratvx2/transfer_namespace.h"

namespace ivra::tvx2 {
namespace {

using plugin2::iface::ISchemaResolverService;

std::unique_ptr<ISchemaResolverService> ustvaResolver() {
  return std::unique_ptr<ISchemaResolverService>(
      ivra_plugin_get_schema_resolver_service_ustva(nullptr));
}

std::string sourceSchema(const std::string& name) {
  std::ifstream in(std::string(IVRA_SOURCE_DIR) + "/comp/ivratvx2/schemas/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Inflates exactly `available` input bytes; `complete` tells whether the stream ended
// within them, `consumed` how many bytes the stream took.
struct Inflated {
  bool complete = false;
  std::uint64_t consumed = 0;
  std::string text;
};

Inflated inflateAll(const unsigned char* data, std::uint64_t available) {
  Inflated result;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return result;
  stream.next_in = const_cast<unsigned char*>(data);
  stream.avail_in = static_cast<uInt>(available);
  unsigned char buffer[4096];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    result.text.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
  }
  result.complete = status == Z_STREAM_END;
  result.consumed = stream.total_in;
  inflateEnd(&stream);
  return result;
}

const char* const kSchemaNames[] = {"usta_201801.xsd", "zelvar11_UStA_201801_extern.xsd"};

TEST(SchemaResolverServiceTest, ResolvesEachEmbeddedSchemaAsAZlibStreamOfItsText) {
  const auto resolver = ustvaResolver();
  for (const char* name : kSchemaNames) {
    SCOPED_TRACE(name);
    const unsigned char* data = nullptr;
    std::uint64_t plain = 0;
    std::uint64_t compressed = 0;
    ASSERT_TRUE(resolver->resolveSchema(name, data, plain, compressed));
    ASSERT_NE(data, nullptr);
    ASSERT_GE(compressed, 2u);
    // The header of a zlib stream at the highest compression level.
    EXPECT_EQ(data[0], 0x78);
    EXPECT_EQ(data[1], 0xDA);

    const Inflated whole = inflateAll(data, compressed);
    EXPECT_TRUE(whole.complete);
    EXPECT_EQ(whole.consumed, compressed);
    EXPECT_EQ(whole.text.size(), plain);
    EXPECT_EQ(whole.text, sourceSchema(name));
    // One byte less is a truncated stream: the compressed size is not larger than needed.
    EXPECT_FALSE(inflateAll(data, compressed - 1).complete);
  }
}

TEST(SchemaResolverServiceTest, FindsNamesOnlyByteForByte) {
  const auto resolver = ustvaResolver();
  const unsigned char sentinel[] = {0};
  for (const char* name :
       {"USTA_201801.xsd", "Usta_201801.xsd", "usta_201801.XSD", "ZELVAR11_USTA_201801_EXTERN.xsd",
        "./usta_201801.xsd", "schemas/zelvar11_UStA_201801_extern.xsd",
        "../../../ZelvarBasisSchema/Schema/th000011_extern.xsd", "usta_201801.xsd ", "usta_201801",
        ""}) {
    SCOPED_TRACE(name);
    const unsigned char* data = sentinel;
    std::uint64_t plain = 12345;
    std::uint64_t compressed = 678;
    EXPECT_FALSE(resolver->resolveSchema(name, data, plain, compressed));
    EXPECT_EQ(plain, 0u);
    EXPECT_EQ(data, sentinel);
    EXPECT_EQ(compressed, 678u);
  }
}

TEST(SchemaResolverServiceTest, NamesAndLabelsOfTheUStVAResolver) {
  const auto resolver = ustvaResolver();
  std::string root = "vorher";
  EXPECT_TRUE(resolver->getRootSchemaName(root));
  EXPECT_EQ(root, "zelvar11_UStA_201801_extern.xsd");
  std::string second = "vorher";
  EXPECT_FALSE(resolver->getSecondSchemaName(second));
  EXPECT_EQ(second, "vorher");
  EXPECT_EQ(resolver->getVersionLabel(), "UStVA (6.0-42.3-1)");
  EXPECT_EQ(resolver->getSchemaInfo(), "");
}

TEST(SchemaResolverServiceTest, ResolverWithoutNamesOrLabel) {
  BaseResolverService resolver(nullptr, nullptr, nullptr, nullptr);
  std::string name = "vorher";
  EXPECT_FALSE(resolver.getRootSchemaName(name));
  EXPECT_FALSE(resolver.getSecondSchemaName(name));
  EXPECT_EQ(name, "vorher");
  EXPECT_EQ(resolver.getVersionLabel(), "NN");

  BaseResolverService named(nullptr, "a.xsd", "b.xsd", "Etikett");
  EXPECT_TRUE(named.getSecondSchemaName(name));
  EXPECT_EQ(name, "b.xsd");
  EXPECT_EQ(named.getVersionLabel(), "Etikett");
}

TEST(SchemaResolverServiceTest, AddSchemasStopsAtTheNullDataPointerAndKeepsTheFirstOfAName) {
  const unsigned char a[] = {1, 2, 3};
  const unsigned char b[] = {4, 5};
  const unsigned char c[] = {6};
  const unsigned char* const data[] = {a, b, nullptr, c};
  const char* const names[] = {"a.xsd", "a.xsd", "c.xsd", "c.xsd"};
  const std::uint32_t compressed[] = {3, 2, 0, 1};
  const std::uint32_t plain[] = {30, 20, 0, 10};
  BaseResolverService resolver(nullptr, "a.xsd", nullptr, nullptr);
  resolver.addSchemas(data, names, compressed, plain);
  // A second call does not replace what the first entered.
  const unsigned char* const later[] = {c, nullptr};
  resolver.addSchemas(later, names, compressed + 3, plain + 3);

  const unsigned char* found = nullptr;
  std::uint64_t plainSize = 0;
  std::uint64_t compressedSize = 0;
  ASSERT_TRUE(resolver.resolveSchema("a.xsd", found, plainSize, compressedSize));
  EXPECT_EQ(found, a);
  EXPECT_EQ(plainSize, 30u);
  EXPECT_EQ(compressedSize, 3u);
  EXPECT_FALSE(resolver.resolveSchema("c.xsd", found, plainSize, compressedSize));
}

// The authored texts declare what the documents of the transfer format rest on.
TEST(SchemaResolverServiceTest, SchemasDeclareTheTransferNamespaceAndTheirEncoding) {
  const std::string zelvarPrefix = std::string("xmlns:zelvar=\"") + kTransferNamespace + "\"";
  const std::string target = std::string("targetNamespace=\"") + kTransferNamespace + "\"";
  const auto resolver = ustvaResolver();
  for (const char* name : kSchemaNames) {
    SCOPED_TRACE(name);
    const unsigned char* data = nullptr;
    std::uint64_t plain = 0;
    std::uint64_t compressed = 0;
    ASSERT_TRUE(resolver->resolveSchema(name, data, plain, compressed));
    const std::string text = inflateAll(data, compressed).text;
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", 0), 0u);
    EXPECT_NE(text.find(zelvarPrefix), std::string::npos);
    // Only the root schema has a target namespace; the payload schema takes it over.
    EXPECT_EQ(text.find(target) != std::string::npos,
              std::string(name) == "zelvar11_UStA_201801_extern.xsd");
    // The German annotations are in ISO-8859-15: an umlaut is one byte, not UTF-8.
    EXPECT_NE(text.find('\xE4'), std::string::npos);
    EXPECT_EQ(text.find("\xC3\xA4"), std::string::npos);
  }
}

}  // namespace
}  // namespace ivra::tvx2
