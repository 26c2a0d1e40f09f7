#pragma once
#include <QByteArray>
#include <cstdint>

#include "scan/engine/wait_end.h"

// What the wireless scan needs of the scan engine that runs it: the link to the
// gateway on the wireless port, the answer hand-over, the step time-out and the
// scan's shared state flags. The engine implements it; tests script it.
class Wireless_Scan_Host {
 public:
  // Whether a datagram is the answer a wait expects.
  using Answer_Test = bool (*)(const QByteArray&);

  virtual ~Wireless_Scan_Host() = default;
  // One datagram to the gateway's wireless port; clears the arrived answer and
  // restarts the time-out clock. With `expected`, only an answer that passes it settles
  // the wait at once; anything else is held and is the answer only when the time-out
  // ends with nothing better (noise the gateway passes on may come before the real
  // answer). Without it, the first datagram is the answer.
  virtual void Send_Wireless(const QByteArray& bytes, Answer_Test expected) = 0;
  // One look at the wait of the last send (wait_end.h). Answered: the answer it expects,
  // or, once its time-out has ended, whatever else came in its place.
  virtual Wait_End Look_At_Wireless_Wait(QByteArray& answer) = 0;
  virtual void Set_TimeOut(int32_t ms) = 0;
  virtual void Set_Result(int32_t result) = 0;
  // The user asked to stop or to abort.
  virtual bool Stop_Requested() = 0;
  virtual void Clear_Stop_Requests() = 0;
  // While set, datagrams are radio frames for the frame decoder, not answers.
  virtual void Set_Receive_Message(bool receiving) = 0;
  virtual bool Serial() = 0;
  // The gateway answered none of the commands that end the reception.
  virtual void Gateway_Silent_At_End() {}
  // The last step: closes the link, ends the scan and writes the report when asked.
  virtual void Finish_Scan() = 0;
};
