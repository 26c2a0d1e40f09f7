#pragma once
// Work handed from another thread to the thread the object lives in (the
// main thread). The work waits in a list under a std::mutex and only a bare
// event crosses Qt's event queue: Qt's queue is locked with futexes that
// ThreadSanitizer cannot see, so work carried inside a queued functor, made
// on one thread and read on the other, looks like a data race to it.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

class Main_Thread_Work : public QObject {
 public:
  // Queues `work` to run in this object's thread; callable from any thread.
  void Post(std::function<void()> work) {
    {
      std::lock_guard lock(lock_);
      pending_.push_back(std::move(work));
    }
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
  }

 protected:
  // Every event runs what is waiting; the event itself is never read here
  // (Qt made it on the posting thread).
  bool event(QEvent* e) override {
    for (;;) {
      std::function<void()> work;
      {
        std::lock_guard lock(lock_);
        if (pending_.empty()) break;
        work = std::move(pending_.front());
        pending_.pop_front();
      }
      work();
    }
    return QObject::event(e);
  }

 private:
  std::mutex lock_;
  std::deque<std::function<void()>> pending_;
};
