// Checks of the fixture itself: every API test relies on these.
#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/api_fixture.h"

namespace {

// The file names of the objects loaded with (and after) the fixture's library.
std::vector<std::string> Loaded_Files(void* library) {
  link_map* map = nullptr;
  std::vector<std::string> files;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0) return files;
  for (; map != nullptr; map = map->l_next) files.push_back(map->l_name);
  return files;
}

TEST_F(ApiTest, LoadsTheCopiesInItsOwnDirectory) {
  std::vector<std::string> files = Loaded_Files(library());
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(Path("libKAVU.so"), files[0]);
  // Once the engine calls the service (the linker drops an unused library),
  // the service comes through the engine's $ORIGIN run path, from the copy.
  for (const std::string& f : files) {
    if (f.ends_with("/libMossDict.so")) {
      EXPECT_EQ(Path("libMossDict.so"), f);
    }
  }
  EXPECT_TRUE(File_Exists("libKAVU.so"));
  EXPECT_TRUE(File_Exists("libMossDict.so"));
}

TEST_F(ApiTest, MissingExportFailsWithItsName) {
  try {
    Symbol("No_Such_Export");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("No_Such_Export"));
  }
}

TEST_F(ApiTest, LogMessagesDropTimeStampsAndLineEnds) {
  EXPECT_EQ("", Read_Log());
  EXPECT_TRUE(Log_Messages().empty());
  const std::string gbk = kavu::test_util::Gbk("无法打开词典文件a.dic！");
  Write_File("KAVU_information.log",
             "2024-01-02 03:04:05\t" + gbk + "\r\n2024-01-02 03:04:05\ta\tb\r\n\tlast\r\n");
  EXPECT_EQ((std::vector<std::string>{gbk, "a\tb", "last"}), Log_Messages());
}

class NoDictionariesTest : public ApiTest {
 protected:
  bool Copy_Dictionaries() const override { return false; }
};

TEST_F(NoDictionariesTest, CopiesOnlyTheLibraries) {
  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.starts_with("lib") && name.ends_with(".so")) << name;
  }
}

}  // namespace
