# cmake -DSOURCE=PAGE -DOUTPUT=FILE -DVERSION=X.Y.Z -P VersionedPage.cmake: writes the manual
# page SOURCE to FILE with the version in its footer. In the tree a page's footer names the
# project alone ("puzzletools"), which reads well with man -l; an installed page names the
# version too.
file(READ ${SOURCE} page)
# A page translated by po4a writes the footer without quotes.
string(REGEX REPLACE "(\n\\.TH [^\n]* )(\"puzzletools\"|puzzletools)( |\n)"
                     "\\1\"puzzletools ${VERSION}\"\\3" versioned "${page}")
if(versioned STREQUAL page)
  message(FATAL_ERROR "${SOURCE}: no .TH line whose footer is \"puzzletools\"")
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${versioned}")
