Before you quit the exercise:

  - Save every spectrum you still need (spectrometer: "Save").
  - Save your classifications (classification window:
    "Results", "Save to File").
  - Print them if your instructor asks for a printout.
  - Write down your file names, for example JSmith.CTX
    for the results and JSmit001.CSP for a spectrum.

Quitting records the time you stop in the laboratory log.
