/*
 * Turns the drag events of a watched object into typed drop hooks. eventFilter unpacks each event
 * and calls the matching handler, whose effect decides whether the event is accepted. DragEnter
 * settles in FOk whether the data is acceptable, and DragOver and Drop rely on that, so it must
 * run first. Those two also store the pending effect and reset the answer fields before calling
 * hooks, and work out the final effect afterwards.
 */
#include "grid/dragdrop/drop_target.h"

#include <QDropEvent>
#include <QMimeData>

#include "grid/dragdrop/enum_formats.h"

void TZSGDropTarget::Install(QObject* Watched) {
  if (Watched) Watched->installEventFilter(this);
}

int TZSGDropTarget::DropEffectFromKeys(Qt::KeyboardModifiers Shift, int Allowed) {
  // Control asks for a copy. Without it, Allowed 3 (copy and move) gives a move and Allowed 1
  // gives a copy.
  if (Shift & Qt::ControlModifier) return DROPEFFECT_COPY;
  return (Allowed & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

void TZSGDropTarget::DragEnter(const QMimeData* DataObj, Qt::KeyboardModifiers grfKeyState, QPoint pt, int Allowed,
                               int& dwEffect) {
  (void)pt;
  const TEnumFormats formats(DataObj);
  const bool text = formats.HasText(), files = formats.HasFile(), rtf = formats.HasRTF(), col = formats.HasCol(),
             url = formats.HasURL(), cells = formats.HasGridCells();
  // Rich text shares the text flag and also needs the global switch; grid cells pass without any
  // accept flag.
  FOk = (text && FAcceptText) || (files && FAcceptFiles) || (rtf && RTFDropEnabled() && FAcceptText) ||
        (col && FAcceptCols) || (url && FAcceptURLs) || cells;
  FDropFormats = 0;
  if (text) FDropFormats |= Drop_Format_Bit(dfText);
  if (files) FDropFormats |= Drop_Format_Bit(dfFile);
  if (rtf) FDropFormats |= Drop_Format_Bit(dfRTF);
  if (col) FDropFormats |= Drop_Format_Bit(dfCol);
  if (url) FDropFormats |= Drop_Format_Bit(dfURL);
  if (cells) FDropFormats |= Drop_Format_Bit(dfGridCells);
  FDraggedText = text ? formats.Text() : QString();
  FDraggedFiles.clear();
  if (files) formats.FileNames(FDraggedFiles);
  dwEffect = FOk ? DropEffectFromKeys(grfKeyState, Allowed) : DROPEFFECT_NONE;
  DragMouseEnter();
}

void TZSGDropTarget::DragOver(Qt::KeyboardModifiers grfKeyState, QPoint pt, int Allowed, int& dwEffect) {
  dwEffect = FOk ? DropEffectFromKeys(grfKeyState, Allowed) : DROPEFFECT_NONE;
  FPendingEffect = dwEffect;
  FAnswerCopy = false;
  bool allow = dwEffect != DROPEFFECT_NONE;
  DragMouseMove(pt, allow, FDropFormats);
  dwEffect = allow ? Answered(dwEffect) : DROPEFFECT_NONE;
}

void TZSGDropTarget::DragLeave() { DragMouseLeave(); }

void TZSGDropTarget::Drop(const QMimeData* DataObj, Qt::KeyboardModifiers grfKeyState, QPoint pt, int Allowed,
                          int& dwEffect) {
  dwEffect = DROPEFFECT_NONE;
  FHooks = FRefusals = 0;
  FAnswerCopy = false;
  if (!FOk) return;
  FPendingEffect = DropEffectFromKeys(grfKeyState, Allowed);
  const TEnumFormats formats(DataObj);
  // A column comes first and excludes the rest: refused or malformed, it ends the drop with no
  // effect, and no text or file beside it is tried.
  if (formats.HasCol()) {
    if (!FAcceptCols || !formats.Col_Valid()) return;
    DropCol(pt, formats.Col());
    dwEffect = DropEffectFromKeys(grfKeyState, Allowed);
    return;
  }
  // Everything is read and checked before the first hook runs, so a
  // malformed block leaves the window untouched.
  std::optional<QByteArray> stream;
  if (formats.HasGridCells()) {
    stream = formats.Stream();
    if (!stream) return;
  }
  // Stream, rich text and plain text are alternatives, tried in that order, so together they count
  // as one hook; files and a URL each add their own.
  if (stream || (formats.HasRTF() && RTFDropEnabled()) || formats.HasText()) ++FHooks;
  if (stream)
    DropStream(pt, *stream);
  else if (formats.HasRTF() && RTFDropEnabled())
    DropRTF(pt, formats.RTF());
  else if (formats.HasText())
    DropText(pt, formats.Text());
  QStringList files;
  if (formats.FileNames(files)) {
    ++FHooks;
    DropFiles(pt, files);
  }
  if (formats.HasURL()) {
    ++FHooks;
    DropURL(pt, formats.URL());
  }
  // A drop that ran hooks comes to nothing once the refusals reach their number: with text and a
  // URL FHooks is 2, so one refusal still leaves an effect and two give none.
  dwEffect = FHooks > 0 && FRefusals >= FHooks ? DROPEFFECT_NONE : Answered(FPendingEffect);
}

bool TZSGDropTarget::eventFilter(QObject* watched, QEvent* event) {
  int effect = DROPEFFECT_NONE;
  auto answer = [&effect](QDropEvent* e) {
    if (effect == DROPEFFECT_NONE) {
      e->ignore();
      return;
    }
    // accept() keeps the action set here, where acceptProposedAction() would put back the proposed
    // one.
    e->setDropAction(Qt::DropAction(effect));
    e->accept();
  };
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto* e = static_cast<QDragEnterEvent*>(event);
      DragEnter(e->mimeData(), e->modifiers(), e->position().toPoint(), int(e->possibleActions()), effect);
      answer(e);
      // True stops the event here, so the watched object does not get it.
      return true;
    }
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      DragOver(e->modifiers(), e->position().toPoint(), int(e->possibleActions()), effect);
      answer(e);
      return true;
    }
    case QEvent::DragLeave:
      DragLeave();
      return true;
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      Drop(e->mimeData(), e->modifiers(), e->position().toPoint(), int(e->possibleActions()), effect);
      answer(e);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}
