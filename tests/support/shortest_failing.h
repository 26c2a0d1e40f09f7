// Random sequences of steps for a model test: the first seed whose
// sequence fails, and the shortest sequence that still fails, to print
// (steps are dropped one at a time while the sequence still fails).
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace test_sequences {

// One step of a sequence: its kind and raw arguments, read modulo what the
// grid has when the step runs, so that every cut of a sequence is a valid
// sequence.
template <typename Kind>
struct Step {
  Kind kind;
  unsigned a, b, c;
};

// The steps one to a line, as Name(kind)(a, b, c).
template <typename Kind, typename Name>
QString Describe(const std::vector<Step<Kind>>& steps, Name name) {
  QString text;
  for (const Step<Kind>& s : steps)
    text += QStringLiteral("  %1(%2, %3, %4)\n").arg(QString(name(s.kind))).arg(s.a).arg(s.b).arg(s.c);
  return text;
}

template <typename Step, typename Fails>
std::vector<Step> Shortest_Failing(std::vector<Step> steps, Fails fails) {
  for (bool cut = true; cut;) {
    cut = false;
    for (size_t i = 0; i < steps.size(); ++i) {
      std::vector<Step> shorter = steps;
      shorter.erase(shorter.begin() + long(i));
      if (fails(shorter)) {
        steps = std::move(shorter);
        cut = true;
        break;
      }
    }
  }
  return steps;
}

// Plays the sequences of seeds 1..Seeds (play answers a fault, or nothing);
// the first failing one as the seed, its fault and its shortest failing
// sequence (describe), or nothing when every sequence passes.
template <typename Make, typename Play, typename Describe>
QString First_Failure(unsigned Seeds, Make make, Play play, Describe describe) {
  for (unsigned seed = 1; seed <= Seeds; ++seed) {
    const auto steps = make(seed);
    if (play(steps).isEmpty()) continue;
    const auto shortest = Shortest_Failing(steps, [&](const auto& s) { return !play(s).isEmpty(); });
    return QStringLiteral("seed %1 fails %2; its shortest failing sequence:\n%3")
        .arg(seed)
        .arg(play(shortest), describe(shortest));
  }
  return {};
}

}  // namespace test_sequences
