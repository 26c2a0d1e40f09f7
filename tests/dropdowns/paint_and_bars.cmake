# The drop-downs' drawing and number helpers, and their popup bars with the
# bar buttons (mirror src/dropdowns/paint and src/dropdowns/bars).
add_subdirectory(paint)
add_subdirectory(bars)
