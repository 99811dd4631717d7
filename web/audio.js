// SDL's browser audio asks the runtime to resume its audio context at the first touch, click
// or key (browsers start audio suspended until then); this runtime version lacks the helper.
function autoResumeAudioContext(context) {
  ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function (type) {
    document.addEventListener(type, function () {
      if (context.state === 'suspended') context.resume();
    }, { once: true, capture: true });
  });
}

// SDL's audio callback reaches the program through dynCall, which this runtime leaves out
// unless asked; the callbacks it makes take no 64-bit arguments, so the table serves.
function dynCall(signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
}
