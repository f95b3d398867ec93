// test_scheduler.h: a CUPS scheduler of the test's own: cupsd in the
// foreground with its configuration, spool, logs and socket in a temporary
// folder, reached through CUPS_SERVER (and cupsSetServer for this process).
// Its queues write each job's document into a file of that folder: a queue
// with a page carries a PPD of that media, printable area and resolution whose
// filter passes PDF on unchanged; a queue without one is a raw queue, which
// reports no media. The scheduler is stopped, and the folder removed, when the
// object goes (and ends with the test process should that die first).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct TestQueue {
  std::string name;
  bool isDefault = false;
  bool accepting = true;
  // With a PPD: the sheet and its printable area in points (1/72 inch), the
  // default resolution in pixels per inch. Without: a raw queue.
  bool withPage = true;
  std::string pageName = "Letter";
  int sheetWidth = 612, sheetHeight = 792;
  int areaLeft = 18, areaBottom = 36, areaRight = 594, areaTop = 756;
  int resolution = 100;
};

class TestScheduler {
 public:
  TestScheduler() = default;
  TestScheduler(const TestScheduler &) = delete;
  TestScheduler &operator=(const TestScheduler &) = delete;
  ~TestScheduler();

  // Starts cupsd with the queues; false with the reason when it cannot start.
  bool Start(const std::vector<TestQueue> &queues, std::string &reason);
  // The socket, for a program's CUPS_SERVER.
  const std::string &GetSocket() const { return socket; }
  // The file a queue writes its jobs' documents into (each job replaces it).
  std::string OutputOf(const std::string &queue) const;
  // Waits up to ten seconds for the job to be done; its final IPP job state
  // (9 completed, 7 cancelled, 8 aborted), or 0 when it did not end in time.
  int WaitForJob(int jobId) const;
  // An integer attribute of a job ("copies"); -1 when the job lacks it.
  int GetJobInteger(int jobId, const char *attribute) const;
  // The jobs the scheduler holds, finished or not.
  int CountJobs() const;
  // Deletes a queue, as an administrator removing a printer does.
  bool RemoveQueue(const std::string &name) const;

 private:
  void Stop();
  std::string folder;
  std::string socket;
  pid_t daemon = -1;
  std::vector<std::string> savedEnvironment;
};
