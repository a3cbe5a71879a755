# What `cmake --graphviz` draws (scripts/dependency-graph): the project's own
# libraries and the program, without the test, benchmark and picture-tool executables.
set(GRAPHVIZ_GRAPH_NAME "Morvik")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS ".*_tests?$" ".*_bench$" ".*_fuzz$" "morvik-.*" "morvik_bench_support")
