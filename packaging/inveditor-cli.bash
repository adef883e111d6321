# bash completion for inveditor-cli. The program answers what each word may
# be (inveditor-cli complete -- WORD...): its commands and options, the words
# of --type, item and modifier identifiers from the save's module, or which
# files to offer.

_inveditor_cli() {
    local cur prev words cword
    # "=" and ":" stay inside a word: SLOT=ITEM:MODIFIER is one argument.
    _init_completion -n =: || return

    local IFS=$'\n'
    local -a answer
    answer=($("${words[0]}" complete -- "${words[@]:1:cword}" 2>/dev/null))
    # Files after "--option=": readline replaces what follows the "=".
    local typed="$cur"
    [[ "$cur" == -*=* ]] && typed="${cur#*=}"
    case "${answer[0]}" in
        folders)
            cur="$typed" _filedir -d
            ;;
        files\ *)
            local IFS=' ' extensions
            read -r -a extensions <<<"${answer[0]#files }"
            local pattern
            pattern="@($(IFS='|'; echo "${extensions[*]}"))"
            cur="$typed" _filedir "$pattern"
            ;;
        words)
            local word
            COMPREPLY=()
            for word in "${answer[@]:1}"; do
                COMPREPLY+=("${word%%$'\t'*}")
            done
            # Readline replaces only what follows the word's last "=" or
            # ":" that breaks words for it.
            local breaks=""
            [[ "$COMP_WORDBREAKS" == *=* ]] && breaks+="="
            [[ "$COMP_WORDBREAKS" == *:* ]] && breaks+=":"
            if [[ -n "$breaks" && ${#COMPREPLY[@]} -gt 0 ]]; then
                local lead="${cur%"${cur##*[$breaks]}"}"
                COMPREPLY=("${COMPREPLY[@]#"$lead"}")
            fi
            ;;
    esac
}
complete -F _inveditor_cli inveditor-cli
