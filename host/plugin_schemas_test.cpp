// What the stand-in host reads from a schema resolver and writes for a validator: includes
// followed through the plug-in's own schemas, the host's schemas named, every stream checked
// against its stated sizes, and nothing written for a layout it cannot serve.
#include "host/plugin_schemas.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "host/header_schemas.h"
#include "host/schemas_command.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::plugin2::host {
namespace {

namespace fs = std::filesystem;

// Compresses a text into one complete zlib stream, the form inflateSchema expects.
std::string deflated(const std::string& text) {
  // compressBound gives the worst-case size, so one call has room enough; compress2 then sets
  // length to the bytes really written, and the string is cut to that.
  uLongf length = compressBound(static_cast<uLong>(text.size()));
  std::string out(length, '\0');
  compress2(reinterpret_cast<Bytef*>(&out[0]), &length, reinterpret_cast<const Bytef*>(text.data()),
            static_cast<uLong>(text.size()), 9);
  out.resize(length);
  return out;
}

// A resolver over texts of the test; sizes can be misstated on purpose.
class FakeResolver : public iface::ISchemaResolverService {
 public:
  // The sizes are stored apart from the stream, so a test can change what the resolver states
  // without touching the data.
  struct Schema {
    std::string stream;
    std::uint64_t plainSize;
    std::uint64_t compressedSize;
  };

  // Stores the true sizes; a second call with the same name replaces the first entry.
  void add(const std::string& name, const std::string& text) {
    const std::string stream = deflated(text);
    schemas[name] = {stream, text.size(), stream.size()};
  }

  // An empty root means the resolver has none; the caller's name is then left untouched.
  bool getRootSchemaName(std::string& name) override {
    if (root.empty()) return false;
    name = root;
    return true;
  }
  bool getSecondSchemaName(std::string& name) override {
    if (second.empty()) return false;
    name = second;
    return true;
  }
  // The pointer handed out leads into the string stored in the map, so it holds only while that
  // entry is unchanged. An unknown name sets plainSize to 0 and leaves the other two outputs as
  // they were.
  bool resolveSchema(std::string name, const unsigned char*& data, std::uint64_t& plainSize,
                     std::uint64_t& compressedSize) override {
    plainSize = 0;
    const auto found = schemas.find(name);
    if (found == schemas.end()) return false;
    data = reinterpret_cast<const unsigned char*>(found->second.stream.data());
    plainSize = found->second.plainSize;
    compressedSize = found->second.compressedSize;
    return true;
  }
  std::string getVersionLabel() override { return "Etikett"; }
  std::string getSchemaInfo() override { return ""; }
  const iface::IPluginContext* getContextConst() const override { return nullptr; }
  iface::IPluginContext* getContext() override { return nullptr; }

  // Root, second and the map are public so that the cases can set or spoil them directly.
  std::string root;
  std::string second;
  std::map<std::string, Schema> schemas;
};

// Builds a schema text with one include element for each location, in the order given. The
// locations go in unescaped.
std::string including(const std::vector<std::string>& locations) {
  std::string text = "<xs:schema>";
  for (const std::string& location : locations) {
    text += "<xs:include schemaLocation=\"" + location + "\"/>";
  }
  return text + "</xs:schema>";
}

// Contains slashes, so readPluginSchemas lists it as a host schema and never asks the resolver for
// it.
const char kHeader[] = "../../../ZelvarBasisSchema/Schema/th000011_extern.xsd";

// The include graph most tests start from: root.xsd names the header and b.xsd, b.xsd leads on to
// c.xsd, and nothing names unused.xsd.
FakeResolver threeSchemas() {
  FakeResolver resolver;
  resolver.root = "root.xsd";
  resolver.add("root.xsd", including({kHeader, "./b.xsd"}));
  // Besides c.xsd, b.xsd names itself and the root, which makes two cycles, and repeats the
  // header, which must still be listed once.
  resolver.add("b.xsd", including({"c.xsd", "./b.xsd", "./root.xsd", kHeader}));
  resolver.add("c.xsd", "<xs:schema/>");
  resolver.add("unused.xsd", "<xs:schema/>");
  return resolver;
}

// The walk reads root.xsd, which adds the header location and b.xsd; b.xsd adds only c.xsd, as the
// other names are known; c.xsd adds nothing. The resolver carries unused.xsd, but it must not
// appear.
TEST(PluginSchemasTest, FollowsIncludesThroughThePluginsSchemasOnce) {
  FakeResolver resolver = threeSchemas();
  const PluginSchemas schemas = readPluginSchemas(resolver);
  EXPECT_EQ(schemas.rootSchemaName, "root.xsd");
  EXPECT_FALSE(schemas.hasSecondSchema);
  EXPECT_EQ(schemas.versionLabel, "Etikett");
  std::vector<std::string> names;
  for (const ResolvedSchema& schema : schemas.schemas) names.push_back(schema.name);
  EXPECT_EQ(names, (std::vector<std::string>{"root.xsd", "b.xsd", "c.xsd"}));
  EXPECT_EQ(schemas.schemas[2].text, "<xs:schema/>");
  EXPECT_EQ(schemas.schemas[2].plainSize, 12u);
  // Compared with the resolver's own stream rather than a fixed number, since the compressed
  // length is up to zlib.
  EXPECT_EQ(schemas.schemas[2].compressedSize, resolver.schemas["c.xsd"].stream.size());
  EXPECT_EQ(schemas.hostSchemaLocations, (std::vector<std::string>{kHeader}));
}

// The second schema is fetched right after the root and before any include is followed, hence
// index 1; b.xsd and c.xsd come behind it, making four.
TEST(PluginSchemasTest, ASecondSchemaIsReadToo) {
  FakeResolver resolver = threeSchemas();
  resolver.second = "unused.xsd";
  const PluginSchemas schemas = readPluginSchemas(resolver);
  EXPECT_TRUE(schemas.hasSecondSchema);
  ASSERT_EQ(schemas.schemas.size(), 4u);
  EXPECT_EQ(schemas.schemas[1].name, "unused.xsd");
}

// Each case spoils one thing in a fresh copy of the three schemas and expects a runtime_error
// whose text contains the given message. Messages for an unknown schema must also say who named
// it.
TEST(PluginSchemasTest, AResolverBreakingTheProtocolIsNamed) {
  const struct {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing.
    void (*spoil)(FakeResolver&);
    const char* message;
  } cases[] = {
      {"no root schema", [](FakeResolver& r) { r.root.clear(); }, "names no root schema"},
      {"root unknown", [](FakeResolver& r) { r.root = "fehlt.xsd"; },
       "does not know fehlt.xsd, its root schema"},
      {"include unknown", [](FakeResolver& r) { r.schemas.erase("c.xsd"); },
       "does not know c.xsd, which b.xsd includes"},
      {"compressed size too small", [](FakeResolver& r) { --r.schemas["c.xsd"].compressedSize; },
       "not one complete zlib stream"},
      {"compressed size too large",
       [](FakeResolver& r) {
         // The stream itself stays valid and ends before the two added bytes. Inflating therefore
         // succeeds, and only the comparison of consumed with stated bytes notices them.
         r.schemas["c.xsd"].stream += "xx";
         r.schemas["c.xsd"].compressedSize += 2;
       },
       "schema c.xsd: the stream takes"},
      {"plain size too small", [](FakeResolver& r) { --r.schemas["c.xsd"].plainSize; },
       "schema c.xsd:"},
      {"plain size too large", [](FakeResolver& r) { ++r.schemas["c.xsd"].plainSize; },
       "gives 12, the plug-in states"},
      {"data not compressed",
       [](FakeResolver& r) {
         r.schemas["c.xsd"].stream = "<xs:schema/>";
         // The stated size fits the 12 characters, so the content alone is at fault: it does not
         // start with a zlib header.
         r.schemas["c.xsd"].compressedSize = 12;
       },
       "schema c.xsd: the data is not one complete zlib stream"},
  };
  for (const auto& c : cases) {
    FakeResolver resolver = threeSchemas();
    c.spoil(resolver);
    try {
      readPluginSchemas(resolver);
      // Reached only when nothing was thrown, so a case that passes unnoticed fails the test by
      // name.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

// The cases cover the branches of the text search: the word without an equals sign is skipped and
// the search goes on, while a value whose quote never closes yields nothing.
TEST(PluginSchemasTest, SchemaLocationsInDocumentOrder) {
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> locations;
  } cases[] = {
      {"none", "<xs:schema/>", {}},
      {"double and single quotes",
       "<a schemaLocation=\"x.xsd\"/><b schemaLocation='y.xsd'/>",
       {"x.xsd", "y.xsd"}},
      {"blanks around the equals sign", "<a schemaLocation \n= \"x.xsd\"/>", {"x.xsd"}},
      {"the word alone", "<!-- schemaLocation --><a schemaLocation=\"x.xsd\"/>", {"x.xsd"}},
      {"unterminated value", "<a schemaLocation=\"x.xsd/>", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(schemaLocations(c.text), c.locations) << c.name;
  }
}

class SchemaFolderTest : public ::testing::Test {
 protected:
  // The schema folder does not exist yet; it lies in a folder of the test's own, so even a
  // name that leaves it stays there.
  const ivra::testutil::TempFolder ordner_{"ustva_schema_folder"};
  // Declared after ordner_ because members are initialised in the order of declaration and this
  // path is built from it.
  const fs::path folder_ = ordner_.file("schemas");

  // Reads in binary mode so that the bytes compare exactly; a file that cannot be opened reads as
  // an empty text.
  static std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(SchemaFolderTest, WritesThePluginsSchemasBesideTheHostsAtTheirRelativePlaces) {
  FakeResolver resolver = threeSchemas();
  std::ostringstream out;
  // The returned path is that of the root schema, which lies in the plug-in's subfolder and not
  // directly in folder_.
  const std::string root = writeSchemaFolder(readPluginSchemas(resolver), folder_.string(), out);
  const fs::path pluginFolder = folder_ / kPluginSchemaFolder;
  EXPECT_EQ(root, (pluginFolder / "root.xsd").string());
  EXPECT_EQ(fileText(pluginFolder / "c.xsd"), "<xs:schema/>");
  // No include reaches this schema, so it is not in the result that is written out.
  EXPECT_FALSE(fs::exists(pluginFolder / "unused.xsd"));
  // The root's relative include reaches the header schema the stand-in carries.
  const fs::path header = (pluginFolder / kHeader).lexically_normal();
  EXPECT_EQ(fileText(header), fileText(fs::path(IVRA_SOURCE_DIR) / "host/schemas" /
                                       "ZelvarBasisSchema/Schema/th000011_extern.xsd"));
  // The names and data arrays run in parallel and end at a null data entry. Each header schema
  // must be written, whether or not an include names it.
  for (int i = 0; kHeaderSchemas.data[i] != nullptr; ++i) {
    EXPECT_EQ(fileText(folder_ / kHeaderSchemas.names[i]),
              fileText(fs::path(IVRA_SOURCE_DIR) / "host/schemas" / kHeaderSchemas.names[i]))
        << kHeaderSchemas.names[i];
  }
  EXPECT_NE(out.str().find("wrote " + (pluginFolder / "b.xsd").string()), std::string::npos);
}

// readPluginSchemas accepts all four cases: it lists locations with slashes without checking them,
// and the resolver knows even the odd root names. The expected error therefore has to come from
// writeSchemaFolder.
TEST_F(SchemaFolderTest, WritesNothingForALayoutItCannotServe) {
  const struct {
    const char* name;
    const char* rootName;
    const char* rootText;
    const char* message;
  } cases[] = {
      {"header schema the stand-in lacks", "root.xsd",
       "<xs:include schemaLocation=\"../../../Anderes/x.xsd\"/>",
       "no schema at ../../../Anderes/x.xsd"},
      {"header schema above the folder", "root.xsd",
       "<xs:include schemaLocation=\"../../../../ZelvarBasisSchema/Schema/th000011_extern.xsd\"/>",
       "no schema at"},
      {"root name leaving the folder", "../root.xsd", "<xs:schema/>", "not a plain file name"},
      {"root name with a folder", "sub/root.xsd", "<xs:schema/>", "not a plain file name"},
  };
  for (const auto& c : cases) {
    FakeResolver resolver;
    resolver.root = c.rootName;
    resolver.add(c.rootName, c.rootText);
    std::ostringstream out;
    try {
      writeSchemaFolder(readPluginSchemas(resolver), folder_.string(), out);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
    // The folder itself must not have been created, which shows that the layout is checked before
    // the first write. The cases share this folder, so each also relies on the earlier ones having
    // left nothing.
    EXPECT_FALSE(fs::exists(folder_)) << c.name;
    EXPECT_EQ(out.str(), "") << c.name;
  }
}

}  // namespace
}  // namespace ivra::plugin2::host
