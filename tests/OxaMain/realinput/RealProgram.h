#pragma once
// The built program in a program folder of its own, as a separate process on a
// display: hard links of the program and the data service, the runtime tree, a
// demo store of its own (msbd --demo --init) on a free port, a home of its own.
// The store is read through its file, read-only.
#include <string>
#include <vector>

namespace oxa::realinput {

class RealProgram {
  public:
    RealProgram();
    ~RealProgram(); // ends the program and the service it started, by their ids
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    bool Ready() const { return m_ready; }
    bool Start(const std::string& display);
    bool Running() const;
    const std::string& Folder() const { return m_root; }
    std::string Log() const;

    // One value of a query on the store ("" when there is no row).
    std::string Value(const std::string& sql) const;
    double Number(const std::string& sql) const;
    // Every row of a query, its columns joined by "|".
    std::vector<std::string> Rows(const std::string& sql) const;

  private:
    std::string m_root;
    bool m_ready = false;
    int m_pid = 0;
};

} // namespace oxa::realinput
