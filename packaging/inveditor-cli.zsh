#compdef inveditor-cli
# zsh completion for inveditor-cli. The program answers what each word may
# be (inveditor-cli complete -- WORD...): its commands and options, the words
# of --type, item and modifier identifiers from the save's module, or which
# files to offer.

_inveditor-cli() {
    local -a answer
    answer=("${(@f)$(${words[1]} complete -- "${(@)words[2,CURRENT]}" 2>/dev/null)}")
    # Files after "--option=" complete what follows the "=".
    [[ $answer[1] != words && $words[CURRENT] == -*=* ]] && compset -P '*='
    case $answer[1] in
        folders)
            _files -/
            ;;
        files\ *)
            local -a extensions=(${=answer[1]#files })
            _files -g "*.(${(j:|:)extensions})(-.)"
            ;;
        words)
            local -a matches shown
            local line
            for line in "${(@)answer[2,-1]}"; do
                [[ -n $line ]] || continue
                matches+=("${line%%$'\t'*}")
                if [[ $line == *$'\t'* ]]; then
                    shown+=("${line%%$'\t'*}  -- ${line#*$'\t'}")
                else
                    shown+=("$line")
                fi
            done
            (( $#matches )) && compadd -l -d shown -- "${matches[@]}"
            ;;
    esac
}

_inveditor-cli "$@"
