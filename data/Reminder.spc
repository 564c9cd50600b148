Before you leave the laboratory:

  - Save your classifications ("Save to File").
  - Print your results if your instructor asks for a printout.
  - Make sure every student of your table has logged in.
